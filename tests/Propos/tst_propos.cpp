// The about window as a user meets it: the fading credentials on the clock, the two links and
// the right click that closes it. Frames and the window are also written to PNG files in the
// working directory for a look by eye.

#include "kit/FontSubstitutes.h"
#include "Propos/TProposForm.h"
#include "kit/TAsUrlLabel.h"
#include "kit/TCustomLabel.h"
#include "kit/ClickableImage.h"
#include "tests/support/FaderTestSupport.h"
#include "tests/support/Ink.h"
#include "tests/support/TestMain.h"

#include <QDesktopServices>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <memory>

using State = TTextFader::State;

namespace {

constexpr qint64 kTurn = 24 * 30 + 1250;
const QColor kWindow = colorToQColor(6849676);
const QColor kWhite = colorToQColor(16777215);
const QColor kHover = colorToQColor(5755391);
const QColor kStrip = colorToQColor(5158607);

// The about window with its strip on a clock the test moves.
struct ProposFixture {
    FakeClock clock;
    std::unique_ptr<TProposForm> form = std::make_unique<TProposForm>();
    TTextFader *fader = form->findChild<TTextFader *>("TextFader1");

    ProposFixture() { fader->setClock(clock.clock()); }
    // Moves the clock and waits for the strip to compose the frame for that moment.
    bool showAt(qint64 elapsed)
    {
        clock.now = elapsed;
        const State expected = FaderTimeline::stateAt(elapsed, int(fader->lines().size()), {});
        return QTest::qWaitFor([&] { return fader->shownState() == expected; });
    }
};

// A strip of its own on a plain ground in the window colour, for one big glyph whose stem
// holds pixels wholly covered by the text.
struct StripFixture {
    FakeClock clock;
    QWidget ground;
    TTextFader *fader = new TTextFader(&ground);

    explicit StripFixture(const QStringList &lines, const QFont &font, QSize size)
    {
        ground.resize(size + QSize(20, 20));
        QPalette pal = ground.palette();
        pal.setColor(QPalette::Window, kWindow);
        ground.setPalette(pal);
        ground.setAutoFillBackground(true);
        fader->setGeometry(QRect(QPoint(10, 10), size));
        fader->setFont(font);
        fader->setFontColor(kWhite);
        fader->setTransparent(true);
        fader->setAlignment(Qt::AlignHCenter);
        fader->setWordWrap(true);
        fader->setLines(lines);
        fader->setClock(clock.clock());
        ground.show();
    }
    bool showAt(qint64 elapsed)
    {
        clock.now = elapsed;
        const State expected = FaderTimeline::stateAt(elapsed, int(fader->lines().size()), {});
        return QTest::qWaitFor([&] { return fader->shownState() == expected; });
    }
};

// Where the pixels that differ from the ground lie; null when none does.
QRect inkOf(const QImage &image, const QColor &ground)
{
    return pixelsWhere(image.rect(),
                       [&](int x, int y) { return image.pixelColor(x, y) != ground; });
}

bool containsColour(const QImage &image, const QColor &colour)
{
    return !pixelsWhere(image.rect(), [&](int x, int y) {
                return image.pixelColor(x, y) == colour;
            }).isNull();
}

// Stands in for the desktop's browser and mail program.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    DesktopCatcher()
    {
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("http", this, "open");
        QDesktopServices::setUrlHandler("mailto", this, "open");
    }
    ~DesktopCatcher() override
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("mailto");
    }
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

QPoint centreInWindow(QWidget *w) { return w->mapTo(w->window(), w->rect().center()); }

void rightClickOn(QWidget *target)
{
    // Through the window system, as a real click comes, so that the context-menu request is
    // raised by Qt itself.
    QTest::mouseClick(target->window()->windowHandle(), Qt::RightButton, {},
                      centreInWindow(target));
}

} // namespace

class TestPropos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void crossFade_data();
    void crossFade();
    void mixesChannelsOnScreen_data();
    void mixesChannelsOnScreen();
    void backdropIsTheWindowAndTheDisc();
    void tallBlockIsCutAtBothEnds();
    void everyCredentialFitsItsStrip_data();
    void everyCredentialFitsItsStrip();
    void ampersandIsDrawnAsItself();
    void reopeningShowsTheCycleWhereItStands();
    void hiddenWindowComposesNothing();
    void labelsSizedToTheirText_data();
    void labelsSizedToTheirText();
    void windowAsShown();
    void linkHover_data();
    void linkHover();
    void linkClickOpensTheAddress_data();
    void linkClickOpensTheAddress();
    void rightClick_data();
    void rightClick();
};

void TestPropos::crossFade_data()
{
    // The frame at `mix` must be the blend of the two frames the strip holds alone (or of the
    // bare strip) at `oldAt` and `newAt`: the right two lines, mixed in the right share.
    QTest::addColumn<qint64>("oldAt"); // -1: the bare strip before the first step
    QTest::addColumn<qint64>("newAt");
    QTest::addColumn<qint64>("mix");
    QTest::addColumn<State>("expected");

    QTest::newRow("first transition, from the empty strip")
        << qint64(-1) << qint64(720) << qint64(0) << State{-1, 0, 4, false};
    QTest::newRow("second line from the first")
        << qint64(720) << qint64(kTurn + 720) << qint64(kTurn + 30) << State{0, 1, 8, false};
    QTest::newRow("ninth line into the first")
        << qint64(8 * kTurn + 720) << qint64(720) << qint64(9 * kTurn + 12 * 30)
        << State{8, 0, 52, false};
}

void TestPropos::crossFade()
{
    QFETCH(qint64, oldAt);
    QFETCH(qint64, newAt);
    QFETCH(qint64, mix);
    QFETCH(State, expected);

    ProposFixture f;
    f.form->show();
    // Shown before the first step: the strip is its bare backdrop.
    QCOMPARE(f.fader->shownState(), State{});
    const QImage bare = f.fader->frame();
    QTRY_VERIFY(f.fader->started());

    // The two frames that stand alone, taken in the clock's order.
    QImage oldFrame = bare;
    QImage newFrame;
    for (const qint64 at : {std::min(oldAt, newAt), std::max(oldAt, newAt)}) {
        if (at < 0)
            continue;
        QVERIFY(f.showAt(at));
        (at == oldAt ? oldFrame : newFrame) = f.fader->frame();
    }
    QVERIFY(newFrame != bare);
    QVERIFY(f.showAt(mix));
    QCOMPARE(f.fader->shownState(), expected);
    QCOMPARE(f.fader->frame(), FaderTimeline::blend(oldFrame, newFrame, expected.percent));
    // What reaches the screen is that frame.
    QCOMPARE(f.fader->grab().toImage().convertToFormat(QImage::Format_RGB888), f.fader->frame());
    f.fader->frame()
        .scaled(f.fader->size() * 3)
        .save(QStringLiteral("propos-frame-%1-%2-%3.png")
                  .arg(expected.oldLine + 1)
                  .arg(expected.newLine + 1)
                  .arg(expected.percent));
}

void TestPropos::mixesChannelsOnScreen_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<QColor>("ground"); // the window colour mixed with itself

    // Truncating both products by themselves dims the bare ground by one step mid-fade.
    QTest::newRow("first frame, p = 4")
        << qint64(0) << QColor(144, 136, 109) << QColor(139, 131, 103);
    QTest::newRow("half-way, p = 52")
        << qint64(12 * 30) << QColor(199, 195, 181) << QColor(139, 131, 103);
    QTest::newRow("fully shown, p = 100") << qint64(24 * 30) << kWhite << kWindow;
}

void TestPropos::mixesChannelsOnScreen()
{
    QFETCH(qint64, elapsed);
    QFETCH(QColor, expected);
    QFETCH(QColor, ground);
    StripFixture f({"I"}, makeFont("Arial", 64, true), QSize(100, 80));
    QTRY_VERIFY(f.fader->started());
    // The first change fades the line in over the bare window colour.
    const QPoint stem(50, 40);
    QVERIFY(f.showAt(elapsed));
    QCOMPARE(f.fader->frame().pixelColor(stem), expected);
    QCOMPARE(f.fader->frame().pixelColor(0, 0), ground);
    // That pixel is wholly white once the line stands alone.
    QVERIFY(f.showAt(24 * 30));
    QCOMPARE(f.fader->frame().pixelColor(stem), kWhite);
}

void TestPropos::backdropIsTheWindowAndTheDisc()
{
    ProposFixture f;
    f.form->show();
    const QImage bare = f.fader->frame();
    QCOMPARE(bare.size(), QSize(349, 25));

    // The disc picture on the window colour, on its own.
    QImage disc(105, 105, QImage::Format_RGB888);
    disc.fill(kWindow);
    {
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(QStringLiteral(":/assets/disc_propos.svg")).render(&p, QRectF(0, 0, 105, 105));
    }
    // Window columns 148 to 252 are strip columns 122 to 226; strip rows 0 to 24 are the
    // disc's bottom 25 rows.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 349; ++x) {
            const QColor want = x >= 122 && x <= 226 ? disc.pixelColor(x - 122, y + 80) : kWindow;
            if (bare.pixelColor(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("strip pixel %1,%2").arg(x).arg(y)));
        }
    QVERIFY(bare.pixelColor(174, 12) != kWindow); // the disc shows
}

void TestPropos::tallBlockIsCutAtBothEnds()
{
    const QString wide = QStringLiteral(
        "Diplôme interuniversitaire de cancérologie, d'oncologie médicale et de soins de support");
    const QFont font = makeFont("Arial", 13);
    StripFixture f({wide}, font, QSize(349, 25));
    QTRY_VERIFY(f.fader->started());
    QVERIFY(f.showAt(24 * 30));

    // The same two lines drawn whole on a taller ground: the strip must show its rows 2 to 26.
    QImage whole(349, 30, QImage::Format_RGB888);
    whole.fill(kWindow);
    {
        QPainter p(&whole);
        p.setFont(font);
        p.setPen(kWhite);
        p.drawText(QRect(0, 0, 349, 30), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, wide);
    }
    QCOMPARE(f.fader->frame(), whole.copy(0, 2, 349, 25));
    // A block placed one row off would not pass.
    QVERIFY(f.fader->frame() != whole.copy(0, 1, 349, 25));
    QVERIFY(f.fader->frame() != whole.copy(0, 3, 349, 25));
}

void TestPropos::everyCredentialFitsItsStrip_data()
{
    QTest::addColumn<QString>("line");
    TProposForm form;
    const QStringList lines = form.findChild<TTextFader *>("TextFader1")->lines();
    QVERIFY(!lines.isEmpty());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("credential %1").arg(i + 1))) << lines[i];
}

// Each credential of the about window, drawn alone in a strip of the window's own size and font
// on a plain ground, is one line (no wider than the strip, so it does not wrap) whose ink keeps
// clear of the strip's first and last rows: nothing of it, descenders included, is cut.
void TestPropos::everyCredentialFitsItsStrip()
{
    QFETCH(QString, line);
    TProposForm form;
    const TTextFader *strip = form.findChild<TTextFader *>("TextFader1");
    const QFontMetrics fm(strip->font());
    QVERIFY2(
        fm.horizontalAdvance(line) <= strip->width(),
        qPrintable(
            QStringLiteral("%1 px in %2").arg(fm.horizontalAdvance(line)).arg(strip->width())));
    StripFixture f({line}, strip->font(), strip->size());
    QTRY_VERIFY(f.fader->started());
    QVERIFY(f.showAt(24 * 30));
    const QImage frame = f.fader->frame();
    frame.scaled(frame.size() * 2)
        .save(QStringLiteral("propos-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
    const QRect ink = inkOf(frame, kWindow);
    const int top = ink.isNull() ? -1 : ink.top(), bottom = ink.isNull() ? -1 : ink.bottom();
    QVERIFY2(
        top > 0 && bottom < frame.height() - 1,
        qPrintable(
            QStringLiteral("ink rows %1 to %2 of %3").arg(top).arg(bottom).arg(frame.height())));
}

void TestPropos::ampersandIsDrawnAsItself()
{
    const QFont font = makeFont("Arial", 13);
    StripFixture f({"R&D"}, font, QSize(349, 25));
    QTRY_VERIFY(f.fader->started());
    QVERIFY(f.showAt(24 * 30));
    const QRect ink = inkOf(f.fader->frame(), kWindow);
    const int first = ink.left(), last = ink.right();
    const QFontMetrics fm(font);
    // Read as an access key, the "&" would vanish and the ink be as wide as "RD".
    QVERIFY2(last - first + 1 > fm.horizontalAdvance("RD") + 3,
             qPrintable(QStringLiteral("ink %1 px").arg(last - first + 1)));
    QVERIFY(qAbs(last - first + 1 - fm.horizontalAdvance("R&D")) <= 2);
}

void TestPropos::reopeningShowsTheCycleWhereItStands()
{
    ProposFixture f;
    DesktopCatcher desktop;
    QTRY_VERIFY(f.fader->started());
    int openings = 0;
    QList<State> seen;
    for (const qint64 at : {qint64(3 * kTurn + 360), qint64(5 * kTurn + 1000)}) {
        f.clock.now = at;
        QTimer::singleShot(0, f.form.get(), [&] {
            ++openings;
            seen.append(f.fader->shownState());
            rightClickOn(f.form->findChild<QWidget *>("Label5"));
        });
        f.form->ShowModal();
    }
    QCOMPARE(openings, 2);
    // Mid-fade the first time, holding the sixth line the second: never back at the start.
    QCOMPARE(seen.at(0), (State{2, 3, 52, false}));
    QCOMPARE(seen.at(1), (State{4, 5, 100, true}));
    QVERIFY(desktop.opened.isEmpty());
}

void TestPropos::hiddenWindowComposesNothing()
{
    ProposFixture f;
    QTRY_VERIFY(f.fader->started());
    auto timer = f.fader->findChild<QTimer *>();
    QVERIFY(timer);

    // Created hidden, as at start-up: the cycle runs on the clock, but costs nothing.
    f.clock.now = 2 * kTurn + 90;
    QTest::qWait(100);
    QCOMPARE(f.fader->framesComposed(), 0);
    QVERIFY(!timer->isActive());

    // Shown mid-fade it wakes once per frame; hidden again it composes and wakes no more.
    f.form->show();
    QCOMPARE(f.fader->shownState(), (State{1, 2, 16, false}));
    QVERIFY(timer->isActive());
    QVERIFY(f.showAt(2 * kTurn + 120));
    f.form->hide();
    const qint64 composed = f.fader->framesComposed();
    QVERIFY(!timer->isActive());
    f.clock.now = 2 * kTurn + 150;
    QTest::qWait(100);
    QCOMPARE(f.fader->framesComposed(), composed);
    QVERIFY(!timer->isActive());
}

void TestPropos::labelsSizedToTheirText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Site Web :") << "Label4" << QSize(77, 19);
    QTest::newRow("E mail :") << "Label1" << QSize(56, 19);
}

void TestPropos::labelsSizedToTheirText()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    TProposForm form;
    auto label = form.findChild<TCustomLabel *>(name);
    QVERIFY(label);
    // Liberation Sans stands in for Arial here: its bold line is a pixel off either way.
    QVERIFY2(qAbs(label->width() - size.width()) <= 1 && qAbs(label->height() - size.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(label->width()).arg(label->height())));
}

void TestPropos::windowAsShown()
{
    ProposFixture f;
    f.form->show();
    QTRY_VERIFY(f.fader->started());
    QVERIFY(f.showAt(6 * kTurn + 12 * 30));
    const QImage shot = f.form->grab().toImage();
    shot.save("propos-window.png");
    QCOMPARE(shot.size(), QSize(401, 236));
    QCOMPARE(f.form->windowTitle(), QStringLiteral(" A propos"));
    // The strip overhangs both sides, so it covers the top corners; the window colour below.
    QCOMPARE(shot.pixelColor(0, 0), kStrip);
    QCOMPARE(shot.pixelColor(400, 63), kStrip);
    QCOMPARE(shot.pixelColor(0, 64), kWindow);
    QCOMPARE(shot.pixelColor(10, 230), kWindow);
    // The logo's gold letters in the strip, the name in its own yellow, the strip's frame.
    QVERIFY(!inkOf(shot.copy(48, 10, 306, 45), kStrip).isNull());
    QVERIFY(containsColour(shot.copy(56, 100, 289, 22), colorToQColor(11794687)));
    QCOMPARE(shot.copy(26, 152, 349, 25).convertToFormat(QImage::Format_RGB888), f.fader->frame());
}

void TestPropos::linkHover_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("web") << "AsUrlLabel3";
    QTest::newRow("e-mail") << "AsUrlLabel2";
}

void TestPropos::linkHover()
{
    QFETCH(QString, name);
    ProposFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    auto link = f.form->findChild<TAsUrlLabel *>(name);
    QVERIFY(link);
    const QString caption = link->caption();
    const Qt::Alignment alignment = link->alignment();
    QWindow *window = f.form->windowHandle();
    const QRect area(link->pos(), link->size());

    // Into the window over its bare ground first, then onto the link.
    QTest::mouseMove(window, QPoint(20, 110));
    QTest::mouseMove(window, QPoint(20, 120));
    QTest::mouseMove(window, centreInWindow(link));
    QTRY_COMPARE(link->fontColor(), kHover);
    QVERIFY(link->font().underline());
    QCOMPARE(link->font().pixelSize(), 16);
    QCOMPARE(link->caption(), caption);
    QCOMPARE(link->alignment(), alignment);
    QVERIFY(containsColour(f.form->grab(area).toImage(), kHover));

    QTest::mouseMove(window, QPoint(20, 120));
    QTRY_COMPARE(link->fontColor(), kWhite);
    QVERIFY(!link->font().underline());
    QCOMPARE(link->caption(), caption);
    QVERIFY(!containsColour(f.form->grab(area).toImage(), kHover));
    QVERIFY(containsColour(f.form->grab(area).toImage(), kWhite));
}

void TestPropos::linkClickOpensTheAddress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("web: the address itself") << "AsUrlLabel3"
                                             << "https";
    QTest::newRow("e-mail: mailto and the address") << "AsUrlLabel2"
                                                    << "mailto";
}

void TestPropos::linkClickOpensTheAddress()
{
    QFETCH(QString, name);
    QFETCH(QString, scheme);
    ProposFixture f;
    DesktopCatcher desktop;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    auto link = f.form->findChild<TAsUrlLabel *>(name);
    QTest::mouseClick(f.form->windowHandle(), Qt::LeftButton, {}, centreInWindow(link));
    QCOMPARE(desktop.opened.size(), 1);
    // What opens is what the label shows: the web address, or a message to the e-mail address.
    const QString shown = link->caption();
    const QString expected = scheme == "mailto" ? "mailto:" + shown : shown;
    QCOMPARE(desktop.opened.first().toString(), expected);
    QCOMPARE(desktop.opened.first().scheme(), scheme);
    QVERIFY(f.form->isVisible());
}

void TestPropos::rightClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("closes");
    QTest::newRow("bare window") << "" << true;
    QTest::newRow("disc") << "Image2" << true;
    QTest::newRow("lead-in") << "Label6" << true;
    QTest::newRow("fading credentials") << "TextFader1" << true;
    QTest::newRow("web link: closes, opens nothing") << "AsUrlLabel3" << true;
    QTest::newRow("e-mail link: closes, opens nothing") << "AsUrlLabel2" << true;
    QTest::newRow("header strip: nothing") << "GradPan1" << false;
    QTest::newRow("logo: nothing") << "Image1" << false;
}

void TestPropos::rightClick()
{
    QFETCH(QString, name);
    QFETCH(bool, closes);
    ProposFixture f;
    DesktopCatcher desktop;
    bool stillOpen = false;
    QWidget *popup = nullptr;
    QTimer::singleShot(0, f.form.get(), [&] {
        if (name.isEmpty())
            QTest::mouseClick(f.form->windowHandle(), Qt::RightButton, {}, QPoint(10, 120));
        else
            rightClickOn(f.form->findChild<QWidget *>(name));
        // Give anything the click set off its turn before looking.
        QTimer::singleShot(50, f.form.get(), [&] {
            stillOpen = f.form->isVisible();
            popup = QApplication::activePopupWidget();
            f.form->Close();
        });
    });
    const int result = f.form->ShowModal();
    QCOMPARE(stillOpen, !closes);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!popup);
    QVERIFY(desktop.opened.isEmpty());
}

MENSOLIN_TEST_MAIN(TestPropos)
#include "tst_propos.moc"
