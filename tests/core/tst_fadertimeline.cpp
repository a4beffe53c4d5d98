// The fading strip's timeline, its channel mix and its text placement, as pure functions.

#include "core/FaderTimeline.h"
#include "tests/support/CoreTestMain.h"
#include "tests/support/FaderStateText.h"

#include <QFontMetrics>
#include <QTest>

using State = FaderTimeline::State;
// Lets a State travel inside a QVariant, which the State column of the stateAt table and its
// QFETCH need.
Q_DECLARE_METATYPE(FaderTimeline::State)

namespace {

// One line's turn with the about window's settings: 24 frame gaps of 30 ms, then 1250 ms.
constexpr qint64 kTurn = 24 * 30 + 1250;

// Derives the hold from the percentage, so an expected state at 100 is also a holding one and one
// below 100 is not. A row can't ask for a full line that is still fading.
State fading(int oldLine, int newLine, int percent)
{
    return {oldLine, newLine, percent, percent == 100};
}

// Three RGB888 pixels take 9 bytes, but QImage pads a row to a multiple of 4, here 12. The two
// rows are therefore not back to back in memory, and code that walks the pixels must step by the
// line length.
QImage filled(const QColor &c)
{
    QImage image(3, 2, QImage::Format_RGB888);
    image.fill(c);
    return image;
}

} // namespace

// Times go in as plain numbers, so no timer or widget is involved. QtTest runs the slots in the
// order declared and calls a test once for each row of the _data slot named after it.
// turnLasts1970ms stands first because the tables after it count in kTurn; if it fails, look there
// before reading the other failures.
class TestFaderTimeline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnLasts1970ms();
    void stateAt_data();
    void stateAt();
    void nextChangeAt_data();
    void nextChangeAt();
    void blend_data();
    void blend();
    void textBlock_data();
    void textBlock();
};

void TestFaderTimeline::turnLasts1970ms()
{
    // Every other row below leans on this figure; the window's settings are the defaults.
    const FaderTimeline::Timing t;
    // Pins the turn from both sides: at 1969 ms the first line is still held, and one millisecond
    // later the second is already 4 % over it. A wrong frame length, frame count or hold would
    // move that edge.
    QCOMPARE(FaderTimeline::stateAt(kTurn - 1, 9, t), fading(-1, 0, 100));
    QCOMPARE(FaderTimeline::stateAt(kTurn, 9, t), fading(0, 1, 4));
}

// A fade has 25 frames of 4 points, the first drawn at once, which is why 24 gaps are enough.
// Within a turn the percentage is 4 * (elapsed / 30 + 1), held at 100: 360 ms gives 12 + 1 = 13
// frames, so 52.
void TestFaderTimeline::stateAt_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<State>("expected");

    // A time before zero is legal input and gives the same default state as a strip with no lines.
    QTest::newRow("before the first step: the bare backdrop") << qint64(-1) << 9 << 0 << State{};
    QTest::newRow("first step: the first line over the empty strip")
        << qint64(0) << 9 << 0 << fading(-1, 0, 4);
    QTest::newRow("a frame lasts 30 ms") << qint64(29) << 9 << 0 << fading(-1, 0, 4);
    QTest::newRow("second frame") << qint64(30) << 9 << 0 << fading(-1, 0, 8);
    QTest::newRow("half-way") << qint64(12 * 30) << 9 << 0 << fading(-1, 0, 52);
    // 719 / 30 is 23 in whole numbers, so this is the 24th frame, 96 %. The 25th starts exactly at
    // 720.
    QTest::newRow("last frame but one") << qint64(24 * 30 - 1) << 9 << 0 << fading(-1, 0, 96);
    QTest::newRow("fully shown after 720 ms") << qint64(24 * 30) << 9 << 0 << fading(-1, 0, 100);
    QTest::newRow("second line fades in from the first")
        << qint64(kTurn) << 9 << 0 << fading(0, 1, 4);
    QTest::newRow("ninth line fully shown")
        << qint64(8 * kTurn + 720) << 9 << 0 << fading(7, 8, 100);
    // Turn 9 of nine lines: the new line is 9 mod 9 = 0 and the old one is the line before it, 8.
    QTest::newRow("ninth line into the first")
        << qint64(9 * kTurn + 360) << 9 << 0 << fading(8, 0, 52);
    QTest::newRow("for ever: a thousand passes on")
        << qint64(9000 * kTurn + 3 * kTurn + 30) << 9 << 0 << fading(2, 3, 8);
    // A single line is both old and new, and the percentage still runs from 4 to 100 in later
    // turns.
    QTest::newRow("one line fades into itself") << qint64(kTurn + 30) << 1 << 0 << fading(0, 0, 8);
    QTest::newRow("no lines: only the backdrop") << qint64(5000) << 0 << 0 << State{};
    // Fifty turns are far beyond the nine of a single pass. The state stays at the end of the last
    // turn instead of wrapping or going blank.
    QTest::newRow("one pass ends on the last line")
        << qint64(50 * kTurn) << 9 << 1 << fading(7, 8, 100);
    QTest::newRow("two passes still cycle") << qint64(10 * kTurn) << 9 << 2 << fading(0, 1, 4);
}

void TestFaderTimeline::stateAt()
{
    QFETCH(qint64, elapsed);
    QFETCH(int, lineCount);
    QFETCH(int, repeatCount);
    QFETCH(State, expected);
    FaderTimeline::Timing t;
    t.repeatCount = repeatCount;
    // The fields are compared one by one below, so a failure names the field that differs.
    const State s = FaderTimeline::stateAt(elapsed, lineCount, t);
    QCOMPARE(s.oldLine, expected.oldLine);
    QCOMPARE(s.newLine, expected.newLine);
    QCOMPARE(s.percent, expected.percent);
    QCOMPARE(s.holding, expected.holding);
}

// Answers are absolute times on the same clock as elapsed, not delays, and -1 means that no change
// is to come.
void TestFaderTimeline::nextChangeAt_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("waiting for the first step") << qint64(-3) << 9 << 0 << qint64(0);
    QTest::newRow("next frame of a cross-fade") << qint64(31) << 9 << 0 << qint64(60);
    QTest::newRow("last frame of a cross-fade") << qint64(700) << 9 << 0 << qint64(720);
    // The percentage stays at 100 for the 1250 ms of the hold, so waking every 30 ms would redraw
    // the same picture. The next change is the start of the following turn, at 1970.
    QTest::newRow("a hold wakes once, at its end") << qint64(720) << 9 << 0 << qint64(kTurn);
    QTest::newRow("after the ninth line comes the first")
        << qint64(9 * kTurn - 1) << 9 << 0 << qint64(9 * kTurn);
    QTest::newRow("no lines: nothing to wait for") << qint64(0) << 0 << 0 << qint64(-1);
    // 8 * 1970 + 720 is the moment the ninth line is fully shown. With one pass no turn follows,
    // hence -1 and not 9 * kTurn.
    QTest::newRow("the last hold of the last pass never ends")
        << qint64(8 * kTurn + 720) << 9 << 1 << qint64(-1);
}

// Checks the answer against the table, then against stateAt: the state must hold until just before
// that time and differ at it. The two functions have to be changed together.
void TestFaderTimeline::nextChangeAt()
{
    QFETCH(qint64, elapsed);
    QFETCH(int, lineCount);
    QFETCH(int, repeatCount);
    QFETCH(qint64, expected);
    FaderTimeline::Timing t;
    t.repeatCount = repeatCount;
    const qint64 next = FaderTimeline::nextChangeAt(elapsed, lineCount, t);
    QCOMPARE(next, expected);
    // Whatever the answer, nothing changes before it.
    if (next > elapsed + 1)
        QCOMPARE(FaderTimeline::stateAt(next - 1, lineCount, t),
                 FaderTimeline::stateAt(elapsed, lineCount, t));
    // The answer -1 has no state to compare, so it is left out. For an answer of 0 the state
    // before it is the bare backdrop at -1.
    if (next >= 0)
        QVERIFY(FaderTimeline::stateAt(next, lineCount, t) !=
                FaderTimeline::stateAt(next - 1, lineCount, t));
}

// Each channel is old * (100 - percent) / 100 plus new * percent / 100, with both quotients cut to
// whole numbers before the sum. Half-way, red is 140 * 48 / 100 = 67 plus 255 * 52 / 100 = 132,
// which makes 199.
void TestFaderTimeline::blend_data()
{
    QTest::addColumn<QColor>("oldColor");
    QTest::addColumn<QColor>("newColor");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("expected");

    const QColor window(140, 132, 104); // the about window's ground
    const QColor white(255, 255, 255);
    QTest::newRow("white over the window colour half-way")
        << window << white << 52 << QColor(199, 195, 181);
    // Blue tells the two ways of rounding apart: 99.84 and 10.2 give 99 + 10 = 109, where
    // truncating the sum would give 110.
    QTest::newRow("first frame: each product truncated by itself")
        << window << white << 4 << QColor(144, 136, 109);
    QTest::newRow("last frame: the new image unmixed") << window << white << 100 << white;
    QTest::newRow("fading out to the window colour")
        << white << window << 52 << QColor(194, 190, 176);
    QTest::newRow("black stays black")
        << QColor(0, 0, 0) << QColor(0, 0, 0) << 52 << QColor(0, 0, 0);
    // Both halves are 0.5 and both become 0. A colour faded into itself can thus be one step
    // darker on the way, which a strip with a single line goes through.
    QTest::newRow("two truncations can lose one")
        << QColor(1, 1, 1) << QColor(1, 1, 1) << 50 << QColor(0, 0, 0);
}

void TestFaderTimeline::blend()
{
    QFETCH(QColor, oldColor);
    QFETCH(QColor, newColor);
    QFETCH(int, percent);
    QFETCH(QColor, expected);
    const QImage out = FaderTimeline::blend(filled(oldColor), filled(newColor), percent);
    QCOMPARE(out.format(), QImage::Format_RGB888);
    QCOMPARE(out.size(), QSize(3, 2));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            QCOMPARE(out.pixelColor(x, y), expected);
}

// The line counts hold for Arial at 13 px in a strip 349 px wide. Another font, size or width may
// break the texts elsewhere and make these rows fail.
void TestFaderTimeline::textBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");

    QTest::newRow("one line, centred") << QStringLiteral("Ancien interne des hôpitaux") << 1;
    QTest::newRow("wider than the strip: two lines")
        << QStringLiteral("Diplôme interuniversitaire de cancérologie, d'oncologie médicale et de "
                          "soins de support")
        << 2;
    QTest::newRow("three lines: cut at both ends")
        << QStringLiteral("Diplôme interuniversitaire de cancérologie, d'oncologie médicale, de "
                          "soins de support "
                          "et de recherche clinique en milieu hospitalier universitaire")
        << 3;
}

void TestFaderTimeline::textBlock()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFont font("Arial");
    font.setPixelSize(13);
    const QFontMetrics fm(font);
    // Arial at 13 px is 15 px a line here, so two lines make the 30-pixel block.
    QCOMPARE(fm.height(), 15);
    const QRect block =
        FaderTimeline::textBlock(QSize(349, 25), font, text, Qt::AlignHCenter, true);
    QCOMPARE(block.height(), lines * 15);
    // The block spans the whole strip whatever the text's width; centring happens inside it and
    // can't be read from its left edge.
    QCOMPARE(block.left(), 0);
    QCOMPARE(block.width(), 349);
    // Negative when there is room to spare. One line gives 15 - 25 = -10 and a top of 5, two lines
    // give 5 and -2, three give 20 and -10, so 10 rows are lost at either end.
    const int excess = block.height() - 25;
    // Toward zero: 5 spare rows put the line 2 down; 5 rows too many start it 2 up, 3 lost below.
    QCOMPARE(block.top(), -excess / 2);
    // QRect::bottom() is the last row inside, here -2 + 30 - 1 = 27, so one is added before
    // measuring what lies below row 25.
    if (lines == 2) {
        QCOMPARE(block.top(), -2);
        QCOMPARE(block.bottom() + 1 - 25, 3);
    }
    // Without word wrap the text stays on one line, however wide.
    QCOMPARE(FaderTimeline::textBlock(QSize(349, 25), font, text, Qt::AlignHCenter, false).height(),
             15);
}

MENSOLIN_CORE_TEST_MAIN(TestFaderTimeline)
#include "tst_fadertimeline.moc"
