// The formula label's pure maths: cutting captions into runs, the text box's size and place, and
// the platform line metrics the box is built from.

#include "Graphics.h"
#include "TTextMetrics.h"
#include "TestMain.h"
#include "TSymbLayout.h"

#include <QTest>

// Lets the rectangles of placeBox and runEdges be stored in the test tables, which hold their
// values as QVariant.
Q_DECLARE_METATYPE(TSymbLayout::Edges)

namespace {

// Runs written compactly: "N:text|R:text", kinds N normal, S strong, L lowered, R raised,
// Y symbol.
QString describe(const QList<TSymbRun> &runs)
{
    QStringList parts;
    for (const TSymbRun &r : runs) {
        // Normal is the starting value, and its case below only leaves the switch. There is no
        // default branch, so a compiler can warn when a new kind is added without a letter.
        const char *k = "N";
        switch (r.kind) {
        case TSymbRunKind::Strong:
            k = "S";
            break;
        case TSymbRunKind::Lowered:
            k = "L";
            break;
        case TSymbRunKind::Raised:
            k = "R";
            break;
        case TSymbRunKind::Symbol:
            k = "Y";
            break;
        case TSymbRunKind::Normal:
            break;
        }
        parts << QString::fromLatin1(k) + ':' + r.text;
    }
    // No runs give an empty string, while a run without text still gives its letter and colon. The
    // tables can therefore tell "" from "R:".
    return parts.join('|');
}

} // namespace

// The slots follow a caption on its way to the screen: it is cut into runs, their sizes make a
// box, the box is placed in the label and a run is placed in the box. Each step gets fixed input
// instead of the result of the one before, so a failure points to one step. The metrics tests at
// the end cover the text sizes that such boxes start from.
class TestSymbLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A dollar starts a new piece, and the first character of a piece may be a code: ! strong, <
    // lowered, > raised, ~ symbol. The code is removed and the rest becomes the run. A piece with
    // nothing in it gives no run.
    void cutRuns_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("runs");
        QTest::newRow("empty caption") << ""
                                       << "";
        QTest::newRow("lone dollar draws nothing") << "$"
                                                   << "";
        QTest::newRow("dollar at the end ignored") << "x$"
                                                   << "N:x";
        QTest::newRow("two dollars act as one") << "$$>2"
                                                << "R:2";
        // The start of the caption counts as the start of a piece, so a code works there without a
        // dollar.
        QTest::newRow("code without leading dollar") << ">2"
                                                     << "R:2";
        QTest::newRow("code counts only first") << "a>b"
                                                << "N:a>b";
        // A code with no text behind it still makes a run, unlike an empty piece between two
        // dollars.
        QTest::newRow("empty raised run then normal") << "$>$x"
                                                      << "R:|N:x";
        QTest::newRow("strong then normal") << "$!Total $0"
                                            << "S:Total |N:0";
        QTest::newRow("normal then lowered") << "x$<2"
                                             << "N:x|L:2";
        QTest::newRow("symbol") << "$~p"
                                << "Y:p";
        // A blank or a digit is no code, so it stays in the text. The dollar then only ends the
        // run before it and returns to normal.
        QTest::newRow("non-code after dollar is drawn") << "$ (a)$2"
                                                        << "N: (a)|N:2";
        QTest::newRow("nothing carries over") << "$!a$b$~c$d"
                                              << "S:a|N:b|Y:c|N:d";
        // Only one code is taken from a piece; the second > is text to draw.
        QTest::newRow("code character twice") << "$>>2"
                                              << "R:>2";
        QTest::newRow("line break and ampersand kept") << "a&\nb$<c"
                                                       << "N:a&\nb|L:c";
        QTest::newRow("DuBois line") << "$0,007184 x Poids $>0,425 $x Taille $>0,725"
                                     << "N:0,007184 x Poids |R:0,425 |N:x Taille |R:0,725";
        // The closing parenthesis is no code, so the dollar before it serves to end the raised
        // part. Without that dollar, the rest up to the next one would be raised too.
        QTest::newRow("Boyd line")
            << "$0,0003207 x ( Poids x 1000 $>0,7285 - 0,0188 x log(poids x 1000) $) x Taille $>0,3"
            << "N:0,0003207 x ( Poids x 1000 |R:0,7285 - 0,0188 x log(poids x 1000) |N:) x "
               "Taille |R:0,3";
    }
    void cutRuns()
    {
        QFETCH(QString, caption);
        QFETCH(QString, runs);
        QCOMPARE(describe(TSymbLayout::CutRuns(caption)), runs);
    }

    // Widths are added, and the height is four thirds of the tallest run, cut to a whole number:
    // 22 * 4 / 3 is 29.33, so 29.
    void boxSize_data()
    {
        QTest::addColumn<QList<QSize>>("runs");
        QTest::addColumn<QSize>("box");
        QTest::newRow("no runs") << QList<QSize>{} << QSize(0, 0);
        QTest::newRow("one normal line") << QList<QSize>{{40, 22}} << QSize(40, 29);
        QTest::newRow("small line only") << QList<QSize>{{10, 15}, {12, 15}} << QSize(22, 20);
        // The order of the runs doesn't matter: 10 + 30 + 5 = 45 wide, and the 22 in the middle
        // sets the height.
        QTest::newRow("tallest wins, widths add")
            << QList<QSize>{{10, 15}, {30, 22}, {5, 15}} << QSize(45, 29);
        QTest::newRow("empty run takes no room") << QList<QSize>{{0, 0}, {7, 22}} << QSize(7, 29);
        QTest::newRow("two-line run") << QList<QSize>{{20, 44}, {9, 22}} << QSize(29, 58);
        // 23 * 4 / 3 is 30.67; rounding to nearest would give 31 and fail here.
        QTest::newRow("fraction dropped") << QList<QSize>{{1, 23}} << QSize(1, 30);
    }
    void boxSize()
    {
        QFETCH(QList<QSize>, runs);
        QFETCH(QSize, box);
        QCOMPARE(TSymbLayout::BoxSize(runs), box);
    }

    // Edges are left, top, right, bottom, with right and bottom one past the last pixel, so a box
    // 300 wide at 0 ends at 300. The box keeps its size in each row, even where it is larger than
    // the client.
    void placeBox_data()
    {
        using E = TSymbLayout::Edges;
        QTest::addColumn<E>("client");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<E>("placed");
        const E sheet{0, 0, 561, 33};
        QTest::newRow("left top") << sheet << QSize(300, 29) << int(Qt::AlignLeft | Qt::AlignTop)
                                  << E{0, 0, 300, 29};
        QTest::newRow("left centre: 33 px label, 29 px box at 2..31")
            << sheet << QSize(300, 29) << int(Qt::AlignLeft | Qt::AlignVCenter) << E{0, 2, 300, 31};
        QTest::newRow("right bottom")
            << sheet << QSize(300, 29) << int(Qt::AlignRight | Qt::AlignBottom)
            << E{261, 4, 561, 33};
        // The spare 67 and 3 pixels are halved to 33.5 and 1.5, and the box starts at 33 and 1.
        QTest::newRow("centre halves down")
            << E{0, 0, 100, 10} << QSize(33, 7) << int(Qt::AlignHCenter | Qt::AlignVCenter)
            << E{33, 1, 66, 8};
        // Here the spare room is negative: -5 / 2 is -2 and -3 / 2 is -1, as C++ division
        // truncates. A shift or a floor would give -3 and -2 and move the box by a pixel.
        QTest::newRow("centre halves toward zero when too wide")
            << E{0, 0, 10, 10} << QSize(15, 13) << int(Qt::AlignHCenter | Qt::AlignVCenter)
            << E{-2, -1, 13, 12};
        QTest::newRow("right too wide starts left of client")
            << E{0, 0, 10, 10} << QSize(15, 5) << int(Qt::AlignRight | Qt::AlignTop)
            << E{-5, 0, 10, 5};
        // The client doesn't start at 0, so its own left and top must be counted in: 5 + (20 - 10)
        // / 2 = 10 across, and 37 - 10 = 27 down.
        QTest::newRow("offset client")
            << E{5, 7, 25, 37} << QSize(10, 10) << int(Qt::AlignHCenter | Qt::AlignBottom)
            << E{10, 27, 20, 37};
    }
    void placeBox()
    {
        using E = TSymbLayout::Edges;
        QFETCH(E, client);
        QFETCH(QSize, box);
        QFETCH(int, alignment);
        QFETCH(E, placed);
        // The table stores the alignment as a plain int, so it is turned back into flags here.
        QCOMPARE(TSymbLayout::PlaceBox(client, box, Qt::Alignment(alignment)), placed);
    }

    void runEdges_data()
    {
        using E = TSymbLayout::Edges;
        QTest::addColumn<bool>("lowered");
        QTest::addColumn<E>("edges");
        // A 29-px box at 2..31 with a 15-px small run starting at pen 50.
        QTest::newRow("raised hangs from the top") << false << E{50, 2, 300, 31};
        // The top is 31 - 15 = 16, which makes the run end on the box's last row. A raised run
        // keeps the box's top at 2 instead.
        QTest::newRow("lowered stands on the bottom") << true << E{50, 16, 300, 31};
    }
    void runEdges()
    {
        using E = TSymbLayout::Edges;
        QFETCH(bool, lowered);
        QFETCH(E, edges);
        // The pen gives only the left edge. The right edge stays that of the box, 300, and is not
        // 50 + 20, so the run's width doesn't show in the result.
        QCOMPARE(TSymbLayout::RunEdges(E{0, 2, 300, 31}, 50, QSize(20, 15), lowered), edges);
    }

    // The figures belong to the Arial installed on the test machine. The blockLayout test relies
    // on the 22-pixel line checked here.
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
        const TTextMetrics tm(MakeFont("Arial", charHeight, bold));
        QCOMPARE(tm.ascent(), ascent);
        QCOMPARE(tm.lineHeight(), lineHeight);
        // The descent is what remains of the line below the ascent, 22 - 18 = 4. It is not rounded
        // by itself, so the two parts add up to the line height.
        QCOMPARE(tm.descent(), lineHeight - ascent);
    }

    void scaledMetrics_data()
    {
        QTest::addColumn<int>("winAscent");
        QTest::addColumn<int>("winDescent");
        QTest::addColumn<int>("unitsPerEm");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<int>("lineHeight");
        // 1854 * 19 / 2048 is 17.2, so the ascent is 18. Ascent and descent are summed before
        // scaling: 2288 * 19 / 2048 is 21.2, so the line is 22. Rounding the descent's 4.03 up by
        // itself would make it 23.
        QTest::newRow("fractions round up") << 1854 << 434 << 2048 << 19 << 18 << 22;
        // A scale without remainder must not gain a pixel: 1024 * 16 / 2048 is exactly 8, so
        // adding one without a check would fail.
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
        QCOMPARE(TTextMetrics::scaledAscent(winAscent, unitsPerEm, pixels), ascent);
        QCOMPARE(TTextMetrics::scaledLineHeight(winAscent, winDescent, unitsPerEm, pixels),
                 lineHeight);
    }

    void blockLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widestLine");
        QTest::addColumn<int>("lines");
        // Empty text has no line at all, so its height is 0 and not 22.
        QTest::newRow("empty text takes no room") << ""
                                                  << "" << 0;
        // The blank at the end belongs to the width, so the run that follows it keeps its
        // distance.
        QTest::newRow("one line") << "Poids x 1000 "
                                  << "Poids x 1000 " << 1;
        QTest::newRow("ampersand is ordinary") << "a&b"
                                               << "a&b" << 1;
        // The pair \r\n is one break, not two, which leaves the four lines ab, cdef, g and h. The
        // widest of them, not the last, gives the width.
        QTest::newRow("three kinds of line break") << "ab\ncdef\r\ng\rh"
                                                   << "cdef" << 4;
        QTest::newRow("no wrapping of a long line") << QString(200, 'm') << QString(200, 'm') << 1;
    }
    void blockLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, widestLine);
        QFETCH(int, lines);
        const QFont font = MakeFont("Arial", 19);
        const TTextMetrics tm(font);
        // The width comes from Qt's own metrics for the widest line. The height is the number of
        // lines times the 22 pixels of Arial at 19.
        QCOMPARE(tm.blockSize(text),
                 QSize(QFontMetrics(font).horizontalAdvance(widestLine), lines * 22));
    }

    // A tab moves to the next multiple of the tab width instead of adding a fixed gap. The "a" is
    // narrower than one tab, so "a\tx" is as wide as "\tx".
    void tabStops_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("stops");
        QTest::addColumn<QString>("after");
        QTest::newRow("leading tab") << "\tx" << 1 << "x";
        QTest::newRow("short text then tab") << "a\tx" << 1 << "x";
        QTest::newRow("two tabs") << "\t\tx" << 2 << "x";
        QTest::newRow("trailing tab") << "a\t" << 1 << "";
    }
    void tabStops()
    {
        QFETCH(QString, line);
        QFETCH(int, stops);
        QFETCH(QString, after);
        const QFont font = MakeFont("Arial", 19);
        const TTextMetrics tm(font);
        // With an average width of 0 the tab width would be 0 as well, and the next comparison
        // would pass without showing anything.
        QVERIFY(tm.averageCharWidth() > 0);
        QCOMPARE(tm.tabWidth(), 8 * tm.averageCharWidth());
        // Only the text after the last tab is measured; what stands before it is covered by the
        // stops.
        QCOMPARE(tm.lineWidth(line),
                 stops * tm.tabWidth() + QFontMetrics(font).horizontalAdvance(after));
    }
};

MENSOLIN_TEST_MAIN(TestSymbLayout)
#include "tst_symblayout.moc"
