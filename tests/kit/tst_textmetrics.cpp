// The platform line metrics the labels and the formula label's text box are built from: ascent
// and line height from the font's own tables, blocks of lines, tab stops.

#include "kit/FontSubstitutes.h"
#include "kit/TextMetrics.h"
#include "tests/support/TestMain.h"

#include <QFontMetrics>
#include <QTest>

// Checks TextMetrics from the bottom up: rounding of raw font table values, then ascent and line
// height of real fonts, then the size of text blocks and the width of lines with tabs. Each slot
// takes its rows from the slot of the same name ending in _data. The later tests build on the
// 22-px line that platformMetrics establishes for Arial 19, so a failure there usually explains
// the others.
class TestTextMetrics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void platformMetrics_data()
    {
        QTest::addColumn<int>("charHeight");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<int>("lineHeight");
        QTest::newRow("Arial 19: 22-px line") << 19 << false << 18 << 22;
        QTest::newRow("Arial 19 bold") << 19 << true << 18 << 22;
        QTest::newRow("Arial 13 bold exponents") << 13 << true << 12 << 15;
    }
    void platformMetrics()
    {
        QFETCH(int, charHeight);
        QFETCH(bool, bold);
        QFETCH(int, ascent);
        QFETCH(int, lineHeight);
        const TextMetrics tm(makeFont("Arial", charHeight, bold));
        QCOMPARE(tm.ascent(), ascent);
        QCOMPARE(tm.lineHeight(), lineHeight);
    }

    void scaledMetrics_data()
    {
        QTest::addColumn<int>("winAscent");
        QTest::addColumn<int>("winDescent");
        QTest::addColumn<int>("unitsPerEm");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<int>("lineHeight");
        QTest::newRow("fractions round up") << 1854 << 434 << 2048 << 19 << 18 << 22;
        QTest::newRow("exact scale stays") << 1024 << 1024 << 2048 << 16 << 8 << 16;
        QTest::newRow("1000-unit font") << 800 << 200 << 1000 << 10 << 8 << 10;
    }
    void scaledMetrics()
    {
        QFETCH(int, winAscent);
        QFETCH(int, winDescent);
        QFETCH(int, unitsPerEm);
        QFETCH(int, pixels);
        QFETCH(int, ascent);
        QFETCH(int, lineHeight);
        QCOMPARE(TextMetrics::scaledAscent(winAscent, unitsPerEm, pixels), ascent);
        QCOMPARE(TextMetrics::scaledLineHeight(winAscent, winDescent, unitsPerEm, pixels),
                 lineHeight);
    }

    void blockLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widestLine");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty text takes no room") << ""
                                                  << "" << 0;
        QTest::newRow("one line") << "Poids x 1000 "
                                  << "Poids x 1000 " << 1;
        QTest::newRow("ampersand is ordinary") << "a&b"
                                               << "a&b" << 1;
        // The pair \r\n counts as one break, so the lines are ab, cdef, g and h, and the block is
        // 4 * 22 = 88 px high.
        QTest::newRow("three kinds of line break") << "ab\ncdef\r\ng\rh"
                                                   << "cdef" << 4;
        QTest::newRow("no wrapping of a long line") << QString(200, 'm') << QString(200, 'm') << 1;
    }
    void blockLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, widestLine);
        QFETCH(int, lines);
        const QFont font = makeFont("Arial", 19);
        const TextMetrics tm(font);
        // Width is that of the widest line and height a whole number of lines; empty text has
        // none, so its size is 0 by 0.
        QCOMPARE(tm.blockSize(text),
                 QSize(QFontMetrics(font).horizontalAdvance(widestLine), lines * 22));
    }

    void tabStops_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("width");
        // Arial 19: an average character of 11 px puts the stops every 88 px; "x" is 10 px.
        QTest::newRow("leading tab") << "\tx" << 98;
        // A tab moves to the next stop instead of adding a fixed width: after the a it still ends
        // at 88, and the x makes 98. Two leading tabs reach 176, giving 186.
        QTest::newRow("short text then tab: the same stop") << "a\tx" << 98;
        QTest::newRow("two tabs") << "\t\tx" << 186;
        QTest::newRow("trailing tab") << "a\t" << 88;
        QTest::newRow("no tab") << "x" << 10;
    }
    void tabStops()
    {
        QFETCH(QString, line);
        QFETCH(int, width);
        QCOMPARE(TextMetrics(makeFont("Arial", 19)).lineWidth(line), width);
    }
};

MENSOLIN_TEST_MAIN(TestTextMetrics)
#include "tst_textmetrics.moc"
