// No text touches another: each text item of the four windows and of the printed page is drawn
// alone, and no two inks meet, not even corner to corner. The formula captions read word by word:
// between a bold name and the plain words beside it lies at least a blank's width of bare ground.

#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "kit/TAsUrlLabel.h"
#include "kit/TCustomLabel.h"
#include "kit/TOHSymbLabel.h"
#include "report/TQRBand.h"
#include "kit/TTextFader.h"
#include "formules/TFormuleForm.h"
#include "programme/Tprogramform.h"
#include "tests/support/SheetSnapshot.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Where one item leaves ink: the pixels that differ from the picture without it, each with how
// much it differs (the largest channel's difference).
struct Ink {
    QString name;
    QImage mask; // Format_Grayscale8
    QRect bounds;
    int full = 0; // the largest difference: a pixel wholly covered
};

Ink inkBetween(const QString &name, const QImage &without, const QImage &with)
{
    Ink ink{name, QImage(with.size(), QImage::Format_Grayscale8), QRect()};
    ink.mask.fill(0);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            const int d = qMax(qAbs(qRed(a) - qRed(b)),
                               qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            if (d == 0)
                continue;
            ink.mask.setPixel(x, y, qRgb(d, d, d));
            ink.bounds |= QRect(x, y, 1, 1);
            ink.full = qMax(ink.full, d);
        }
    return ink;
}

// Any trace of ink, down to the faintest edge of a smoothed letter.
bool inkAt(const Ink &ink, int x, int y)
{
    return ink.mask.rect().contains(x, y) && qGray(ink.mask.pixel(x, y)) != 0;
}

// Ink that covers at least half its pixel: where a reader sees a letter's edge.
bool solidInkAt(const Ink &ink, int x, int y)
{
    return ink.mask.rect().contains(x, y) && 2 * qGray(ink.mask.pixel(x, y)) >= ink.full;
}

// The first pixel of `a` with ink of `b` on it or next to it, or a null point.
QPoint touching(const Ink &a, const Ink &b)
{
    const QRect both = a.bounds & b.bounds.adjusted(-1, -1, 1, 1);
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            if (inkAt(a, x, y))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (inkAt(b, x + dx, y + dy))
                            return QPoint(x, y);
    return QPoint(-1, -1);
}

QString touchingPairs(const QVector<Ink> &inks)
{
    QStringList pairs;
    for (qsizetype i = 0; i < inks.size(); ++i)
        for (qsizetype j = i + 1; j < inks.size(); ++j) {
            if (inks[i].bounds.isEmpty() || inks[j].bounds.isEmpty())
                continue;
            const QPoint at = touching(inks[i], inks[j]);
            if (at.x() >= 0)
                pairs << QString("%1 and %2 at %3,%4")
                             .arg(inks[i].name, inks[j].name)
                             .arg(at.x())
                             .arg(at.y());
        }
    return pairs.join("; ");
}

bool isTextItem(const QWidget *w)
{
    return qobject_cast<const TCustomLabel *>(w) || qobject_cast<const TAsUrlLabel *>(w) ||
           qobject_cast<const TOHSymbLabel *>(w) || qobject_cast<const TTextFader *>(w) ||
           qobject_cast<const QLineEdit *>(w);
}

// Each text item of a shown window, drawn with every other text item hidden. A fading strip
// is seen at each of `faderMoments`; its ink is all of them together.
QVector<Ink> windowInks(QWidget *window, const QVector<std::function<void()>> &faderMoments = {})
{
    QList<QWidget *> items;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (isTextItem(w) && w->isVisibleTo(window))
            items << w;
    for (QWidget *w : items)
        w->hide();
    const QImage bare = window->grab().toImage();
    QVector<Ink> inks;
    for (QWidget *w : items) {
        w->show();
        Ink ink{w->objectName(), QImage(), QRect()};
        const QVector<std::function<void()>> moments =
            qobject_cast<TTextFader *>(w) ? faderMoments : QVector<std::function<void()>>();
        for (qsizetype m = 0; m < qMax<qsizetype>(1, moments.size()); ++m) {
            if (!moments.isEmpty())
                moments[m]();
            const Ink seen = inkBetween(w->objectName(), bare, window->grab().toImage());
            if (ink.mask.isNull()) {
                ink = seen;
                continue;
            }
            for (int y = seen.bounds.top(); y <= seen.bounds.bottom(); ++y)
                for (int x = seen.bounds.left(); x <= seen.bounds.right(); ++x)
                    if (qGray(seen.mask.pixel(x, y)) > qGray(ink.mask.pixel(x, y)))
                        ink.mask.setPixel(x, y, seen.mask.pixel(x, y));
            ink.bounds |= seen.bounds;
            ink.full = qMax(ink.full, seen.full);
        }
        w->hide();
        inks << ink;
    }
    for (QWidget *w : items)
        w->show();
    return inks;
}

const Ink *named(const QVector<Ink> &inks, const QString &name)
{
    for (const Ink &i : inks)
        if (i.name == name)
            return &i;
    return nullptr;
}

// The columns free of solid ink between the solid ink of `name` and the nearest solid ink of
// `others` on either side, within the rows of `name`'s ink; -1 on a side with no ink. Ink of
// `others` among the columns of `name` itself is a word drawn under it: `under` is set.
struct Gaps {
    int before = -1;
    int after = -1;
    bool under = false;
};

Gaps gapsBeside(const QVector<Ink> &inks, const QString &name, const QStringList &others)
{
    const Ink *word = named(inks, name);
    int left = word->bounds.right(), right = word->bounds.left();
    for (int y = word->bounds.top(); y <= word->bounds.bottom(); ++y)
        for (int x = word->bounds.left(); x <= word->bounds.right(); ++x)
            if (solidInkAt(*word, x, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    int leftEnd = -1, rightStart = -1;
    Gaps gaps;
    for (const QString &o : others) {
        const Ink *other = named(inks, o);
        for (int y = word->bounds.top(); y <= word->bounds.bottom(); ++y)
            for (int x = other->bounds.left(); x <= other->bounds.right(); ++x) {
                if (!solidInkAt(*other, x, y))
                    continue;
                if (x < left)
                    leftEnd = qMax(leftEnd, x);
                else if (x > right)
                    rightStart = rightStart < 0 ? x : qMin(rightStart, x);
                else
                    gaps.under = true;
            }
    }
    gaps.before = leftEnd < 0 ? -1 : left - leftEnd - 1;
    gaps.after = rightStart < 0 ? -1 : rightStart - right - 1;
    return gaps;
}

} // namespace

Q_DECLARE_METATYPE(PrintSnapshot)

class TestInk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindow_data()
    {
        QTest::addColumn<QString>("taille");
        QTest::addColumn<QString>("poids");
        QTest::addColumn<QString>("name");
        QTest::newRow("at start") << "170"
                                  << "65"
                                  << "CORPOREL";
        QTest::newRow("results wider than their fields, a long surname")
            << "30"
            << "200"
            << "DUPONT-LEFÈVRE DE LA ROCHEFOUCAULD";
    }
    void mainWindow()
    {
        QFETCH(QString, taille);
        QFETCH(QString, poids);
        QFETCH(QString, name);
        Tprogramform form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.EDITTAILLE->setText(taille);
        form.EDITPOIDS->setText(poids);
        form.Image10Click();
        form.EditNOM->setText(name);
        const QVector<Ink> inks = windowInks(&form);
        QVERIFY(inks.size() > 40);
        const QString pairs = touchingPairs(inks);
        QVERIFY2(pairs.isEmpty(), qPrintable(pairs));
    }

    // The five caption rows: each bold name at least a blank (3 pixels at 11 pixels) away from
    // the plain words on either side of it, measured between the letters' solid edges.
    void captionWordGaps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<bool>("wordAfter");
        QTest::newRow("BOYD") << "Label21" << QStringList{"Label17"} << false;
        QTest::newRow("DUBOIS") << "Label22" << QStringList{"Label13"} << false;
        QTest::newRow("GEHAN") << "Label23" << QStringList{"Label20", "Label24"} << true;
        QTest::newRow("GEORGE") << "Label24" << QStringList{"Label20", "Label23"} << false;
        QTest::newRow("HAYCOCK") << "Label28" << QStringList{"Label10"} << false;
        QTest::newRow("MOSTELLER") << "Label31" << QStringList{"Label4"} << false;
    }
    void captionWordGaps()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, row);
        QFETCH(bool, wordAfter);
        Tprogramform form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QVector<Ink> inks = windowInks(&form);
        const Gaps gaps = gapsBeside(inks, name, row);
        qInfo("%s: %d px of ground before, %d after", qPrintable(name), gaps.before, gaps.after);
        // Every word once: no plain word lies under the bold name.
        QVERIFY(!gaps.under);
        QVERIFY(gaps.before >= 3);
        if (wordAfter)
            QVERIFY(gaps.after >= 3);
        else
            QCOMPARE(gaps.after, -1);
    }

    void formulaSheet()
    {
        TFormuleForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QVector<Ink> inks = windowInks(&form);
        QVERIFY(inks.size() > 15);
        const QString pairs = touchingPairs(inks);
        QVERIFY2(pairs.isEmpty(), qPrintable(pairs));
    }

    // The fading strip is seen at the moment each of its lines stands alone.
    void aboutWindow()
    {
        TProposForm form;
        auto *fader = form.findChild<TTextFader *>();
        QVERIFY(fader);
        qint64 now = 0;
        fader->setClock([&now] { return now; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The cycle's origin is the clock's reading at its first step.
        QTRY_VERIFY(fader->started());
        QVector<std::function<void()>> moments;
        for (int line = 0; line < fader->lines().size(); ++line)
            moments << [fader, line, &now] {
                // A line fades in over 25 frames of 30 ms and then stands for 1250 ms. Shown
                // again, the strip looks at the clock at once.
                fader->hide();
                now = line * 2000 + 1500;
                fader->show();
                QTRY_VERIFY(fader->shownState().holding && fader->shownState().newLine == line);
            };
        QVERIFY(fader->lines().size() >= 2);
        const QVector<Ink> inks = windowInks(&form, moments);
        QVERIFY(inks.size() > 5);
        QVERIFY(!named(inks, fader->objectName())->bounds.isEmpty());
        const QString pairs = touchingPairs(inks);
        QVERIFY2(pairs.isEmpty(), qPrintable(pairs));
    }

    void page_data()
    {
        QTest::addColumn<PrintSnapshot>("snapshot");
        QTest::newRow("170 cm, 65 kg")
            << sheetSnapshot("CORPOREL", "Alvenir", "17/08/1972", "21/12/2026", 170, 65);
        // Values that reach left of their boxes, and the widest results.
        QTest::newRow("long names, 30 cm, 200 kg")
            << sheetSnapshot("DE LA ROCHEFOUCAULD-LIANCOURT", "Marie Louise Anne Josephine",
                             "17/08/1972", "21/12/2026", 30, 200);
    }
    void page()
    {
        QFETCH(PrintSnapshot, snapshot);
        TQuickReportImage sheet;
        const int dpi = 150;
        QImage white(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi), QImage::Format_RGB32);
        white.fill(Qt::white);
        QVector<Ink> inks;
        for (const ReportItem *item : sheet.bands().first()->items()) {
            QImage alone = white;
            QPainter p(&alone);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(dpi / 25.4, dpi / 25.4);
            item->print(p, snapshot);
            p.end();
            inks << inkBetween(item->objectName(), white, alone);
        }
        QCOMPARE(inks.size(), 40);
        const QString pairs = touchingPairs(inks);
        QVERIFY2(pairs.isEmpty(), qPrintable(pairs));
    }
};

MENSOLIN_TEST_MAIN(TestInk)
#include "tst_ink.moc"
