// Hostile identity texts in the real main window and on the printed sheet: markup, ampersands,
// control characters, right-to-left scripts and a very long text, entered as a user can (typed,
// pasted) or set by the program. On screen each field must hold exactly what went in (capitals in
// the surname when typed or pasted, control characters pasted as blanks) and show it as
// characters, never as markup or accelerators.
// On paper, through a private CUPS scheduler, each must print as plain characters on one line
// (control characters and line breaks as blanks), whole or visibly cut, between its caption and
// its box's right edge; everything else on the page stays as it is for a plain name, on one
// page, and the results printed are the window's, whole.

#include "kit/TFlatEdit.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/Ink.h"
#include "tests/support/PdfPage.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/Program.h"
#include "tests/support/TestMain.h"

#include <QClipboard>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using pdfpage::Word;

namespace {

// How a text reaches the field.
enum class Way { Typed, Keys, Pasted, Set };

struct Hostile {
    const char *tag;
    QString text;
    Way way; // the way a user gets this text in
};

QString longText()
{
    QString s;
    while (s.size() < 5000)
        s += QStringLiteral("Jean-Baptiste Marie ");
    return s.left(5000);
}

QList<Hostile> hostileTexts()
{
    using namespace Qt::StringLiterals;
    return {
        {"bold markup", u"<b>x</b>"_s, Way::Typed},
        {"image markup", u"<img src=x>"_s, Way::Typed},
        {"ampersand between words", u"Dupont & Fils"_s, Way::Typed},
        {"ampersand accelerator", u"&Nom"_s, Way::Typed},
        {"tab", u"Dupont\tFils"_s, Way::Pasted},
        {"newline", u"Dupont\nFils"_s, Way::Pasted},
        {"carriage return", u"Dupont\rFils"_s, Way::Pasted},
        {"CR LF", u"Dupont\r\nFils"_s, Way::Pasted},
        {"NUL", QString(u"Dupont\0Fils"_s), Way::Pasted},
        {"escape sequence", u"Dupont\x1b[2JFils"_s, Way::Pasted},
        {"Arabic", u"محمد"_s, Way::Keys},
        {"Hebrew", u"כהן"_s, Way::Keys},
        {"Latin and Arabic", u"Ali علي Hassan"_s, Way::Keys},
        {"Hebrew then Latin", u"דוד Levi"_s, Way::Keys},
        {"5000 characters", longText(), Way::Pasted},
        {"5000 characters without a blank", QString(5000, u'W'), Way::Pasted},
    };
}

const char *wayName(Way way)
{
    switch (way) {
    case Way::Typed:
        return "typed";
    case Way::Keys:
        return "key events";
    case Way::Pasted:
        return "pasted";
    case Way::Set:
        return "set";
    }
    return "";
}

TFlatEdit *identityField(const QString &name)
{
    return program::windows().programform->findChild<TFlatEdit *>(name);
}

// Puts `text` into `edit` in place of what it held, the way given.
void enter(TFlatEdit *edit, Way way, const QString &text)
{
    if (way == Way::Set) {
        edit->setText(text);
        return;
    }
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    switch (way) {
    case Way::Typed:
        QTest::keyClicks(edit, text);
        break;
    case Way::Keys:
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        break;
    case Way::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::Set:
        break;
    }
}

// What the field holds afterwards: the surname takes capitals from the keyboard and the
// clipboard, and a pasted text comes in on one line, each control character a blank.
QString held(const QString &field, Way way, const QString &text)
{
    QString held = field == "EditNOM" && way != Way::Set ? text.toUpper() : text;
    if (way == Way::Pasted)
        for (QChar &c : held)
            if (c.category() == QChar::Other_Control)
                c = u' ';
    return held;
}

// The sheet's boxes, in millimetres from the paper's corner.
const QRectF kSurnameBox(124.30, 54.19, 53.18, 5.29);
const QRectF kFirstNameBox(124.30, 60.54, 53.18, 5.29);
// How far left a name may reach: 3 mm after the ink of its caption, "Nom" or "Prénom".
const double kSurnameLeftmost = 57.6;
const double kFirstNameLeftmost = 63.5;
const QList<QRectF> kResultBoxes = {
    {145.47, 196.00, 17.20, 5.29}, {132.77, 215.05, 29.90, 5.29}, {132.77, 221.40, 29.90, 5.29},
    {132.77, 227.75, 29.90, 5.29}, {132.77, 234.10, 29.90, 5.29}, {132.77, 240.45, 29.90, 5.29},
};
const double kTolerance = 0.3;

bool within(const QRectF &inner, const QRectF &outer)
{
    return outer.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(inner);
}

QString describe(const QVector<Word> &words)
{
    QStringList out;
    for (const Word &w : words)
        out << QString("'%1' %2,%3-%4,%5")
                   .arg(w.text)
                   .arg(w.mm.left(), 0, 'f', 2)
                   .arg(w.mm.top(), 0, 'f', 2)
                   .arg(w.mm.right(), 0, 'f', 2)
                   .arg(w.mm.bottom(), 0, 'f', 2);
    return out.join("; ");
}

// The words that stand in `box` (their middle inside it).
QVector<Word> wordsInBox(const QVector<Word> &all, const QRectF &box)
{
    QVector<Word> out;
    for (const Word &w : all)
        if (box.contains(w.mm.center()))
            out.append(w);
    return out;
}

// The page's words that lie clear of `box`.
QVector<Word> wordsOutside(const QVector<Word> &all, const QRectF &box)
{
    QVector<Word> out;
    for (const Word &w : all)
        if (!box.intersects(w.mm))
            out.append(w);
    return out;
}

bool samePlaces(const QVector<Word> &a, const QVector<Word> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || qAbs(a[i].mm.left() - b[i].mm.left()) > 0.05 ||
            qAbs(a[i].mm.top() - b[i].mm.top()) > 0.05)
            return false;
    return true;
}

struct Page {
    QString pdf;
    QVector<Word> words;
    QImage picture;
};

constexpr int kDpi = 100;

QRect pixels(const QRectF &mm)
{
    const double px = kDpi / 25.4;
    return QRectF(mm.topLeft() * px, mm.bottomRight() * px).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Pixels that differ between two pages of one size, inside `area` or outside it.
int differingPixels(const QImage &a, const QImage &b, const QRect &area, bool inside)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (area.contains(x, y) == inside && a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// The characters a reader takes from a text: no blanks or control characters, and the
// presentation forms a PDF gives for shaped Arabic folded back into letters.
QString letters(const QString &text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            out += c;
    return out;
}

bool hasRightToLeft(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

QString sorted(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Way)

class TestBadInput : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<PrivateCups> m_cups;
    Page m_plain;
    int m_pages = 0;

    // Prints through the command bar, answering Yes: the document the queue received, its words
    // and its picture (kept in MENSOLIN_PAGES_DIR when that is set, for looking at).
    Page printFromWindow()
    {
        const QStringList before = pdfpage::jobs(m_cups->jobsDir());
        BoxAnswerer answers;
        answers.expect("Confirmation", "Oui");
        QTest::mouseClick(program::windows().programform->windowHandle(), Qt::LeftButton,
                          Qt::NoModifier,
                          program::windows().programform->Image11->geometry().center());
        if (!answers.allAnswered() || !answers.unexpected().isEmpty())
            return {};
        Page page;
        page.pdf = pdfpage::waitForNewJob(m_cups->jobsDir(), before, 600);
        if (page.pdf.isEmpty())
            return {};
        page.words = pdfpage::words(page.pdf);
        const QString dir = qEnvironmentVariable("MENSOLIN_PAGES_DIR", m_tmp.path());
        page.picture =
            pdfpage::picture(page.pdf, kDpi, dir + QStringLiteral("/page%1").arg(++m_pages));
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_cups = std::make_unique<PrivateCups>(m_tmp.filePath("cups"));
        QVERIFY(m_cups->start());
        program::start();
        QVERIFY(QTest::qWaitForWindowExposed(program::windows().programform));
        // The page every hostile one is held against: the names the window opens with.
        m_plain = printFromWindow();
        QVERIFY(!m_plain.pdf.isEmpty());
        QVERIFY(!pdfpage::find(m_plain.words, "CORPOREL").isEmpty());
        QVERIFY(!m_plain.picture.isNull());
    }

    void cleanupTestCase() { m_cups.reset(); }

    void shownAsEntered_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("text");
        for (const char *field : {"EditNOM", "EditPRENOM"})
            for (const Hostile &h : hostileTexts())
                QTest::addRow("%s %s %s", field, h.tag, wayName(h.way)) << field << h.way << h.text;
    }

    void shownAsEntered()
    {
        QFETCH(QString, field);
        QFETCH(Way, way);
        QFETCH(QString, text);
        TFlatEdit *edit = identityField(field);
        QVERIFY(edit);
        const auto restore = qScopeGuard([edit, before = edit->text()] { edit->setText(before); });
        enter(edit, way, text);
        const QString expected = held(field, way, text);
        QCOMPARE(edit->text(), expected);
        // Shown character for character; control characters may show as blanks.
        const QString shown = edit->displayText();
        QCOMPARE(shown.size(), expected.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (expected[i].isPrint())
                QVERIFY2(shown[i] == expected[i], qPrintable(QString("at %1").arg(i)));
        const QImage picture = edit->grab().toImage();
        QCOMPARE(picture.size(), edit->size() * picture.devicePixelRatio());
        QVERIFY(darkPixels(picture, picture.rect().adjusted(2, 2, -2, -2)) > 0);
        QVERIFY(!program::windows().programform->grab().isNull());
    }

    void printedAsPlainLine_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("text");
        // The way in makes no difference to paper: the surname goes in as a user enters it,
        // the first name is set.
        for (const Hostile &h : hostileTexts()) {
            QTest::addRow("surname %s %s", h.tag, wayName(h.way)) << "EditNOM" << h.way << h.text;
            QTest::addRow("first name %s set", h.tag) << "EditPRENOM" << Way::Set << h.text;
        }
    }

    void printedAsPlainLine()
    {
        QFETCH(QString, field);
        QFETCH(Way, way);
        QFETCH(QString, text);
        TFlatEdit *edit = identityField(field);
        QVERIFY(edit);
        const auto restore = qScopeGuard([edit, before = edit->text()] { edit->setText(before); });
        enter(edit, way, text);
        const QString inField = edit->text();
        const QStringList results = program::shownResults();
        const Page page = printFromWindow();
        QVERIFY(!page.pdf.isEmpty());
        QCOMPARE(pdfpage::pageCount(page.pdf), 1);
        const QRectF valueBox = field == "EditNOM" ? kSurnameBox : kFirstNameBox;
        const double leftmost = field == "EditNOM" ? kSurnameLeftmost : kFirstNameLeftmost;
        // The line the name may take: from its caption's gap to its box's right edge.
        const QRectF box(leftmost, valueBox.top(), valueBox.right() - leftmost, valueBox.height());

        // On that line: the field's characters, as plain text, wholly inside.
        QVector<Word> inBox;
        for (const Word &w : page.words)
            if (box.intersects(w.mm))
                inBox.append(w);
        const QString seen = describe(inBox);
        QVERIFY2(!inBox.isEmpty(), "nothing printed in the box");
        for (const Word &w : inBox)
            QVERIFY2(within(w.mm, box), qPrintable(seen));
        double right = 0; // right-aligned: the line ends at the box's right edge
        for (const Word &w : inBox)
            right = qMax(right, w.mm.right());
        QVERIFY2(qAbs(right - box.right()) <= kTolerance, qPrintable(seen));
        QString printed;
        for (const Word &w : inBox)
            printed += w.text;
        printed = letters(printed);
        const QString line = letters(inField);
        const QString mark = letters(QString(QChar(0x2026)));
        if (hasRightToLeft(inField)) // words stand in reading order, not in the text's order
            QVERIFY2(sorted(printed) == sorted(line), qPrintable(seen));
        else if (inField.size() > 1000) // too long even at the smallest size: cut, and marked so
            QVERIFY2(printed.endsWith(mark) && printed.size() > 20 &&
                         line.startsWith(printed.chopped(mark.size())),
                     qPrintable(seen));
        else
            QCOMPARE(printed, line);

        // Outside the box the page is the plain one: the same words in the same places, the
        // same pixels.
        QVERIFY2(samePlaces(wordsOutside(page.words, box), wordsOutside(m_plain.words, box)),
                 qPrintable(describe(wordsOutside(page.words, box))));
        const QRect boxPx = pixels(box);
        QCOMPARE(page.picture.size(), m_plain.picture.size());
        QCOMPARE(differingPixels(page.picture, m_plain.picture, boxPx, false), 0);
        for (qsizetype i = 0; i < results.size(); ++i) {
            // A result may reach left of its box over the empty page, never to its caption.
            const QRectF &r = kResultBoxes[i];
            QString shown;
            for (const Word &w :
                 wordsInBox(page.words, QRectF(112, r.top(), r.right() - 112, r.height())))
                shown += w.text;
            QCOMPARE(shown, results[i]);
        }

        // A line break or a control character leaves the ink of a blank: the same as the text
        // with blanks in their place.
        QString plainLine = inField;
        for (QChar &c : plainLine)
            if (c.category() == QChar::Other_Control)
                c = u' ';
        if (plainLine != inField) {
            edit->setText(plainLine);
            const Page plain = printFromWindow();
            QVERIFY(!plain.pdf.isEmpty());
            QCOMPARE(differingPixels(page.picture, plain.picture, boxPx, true), 0);
        }
    }
};

MENSOLIN_TEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
