// The formula label's pure maths: cutting captions into runs, the text box's size and place.

#include "core/SymbolLayout.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>

// Checks how a formula caption is laid out, from text to positions: the caption is cut into typed
// runs, a box is sized from the measured runs, the box is placed in a client area and a small run
// is placed inside it. Sizes are plain numbers in the rows, so no font is measured. Qt Test runs
// each _data slot before the slot it is named after, then calls that slot once per row, and QFETCH
// picks the columns by name and type. Edges is declared as a metatype because it serves as a
// column type.
Q_DECLARE_METATYPE(SymbolLayout::Edges)

namespace {

// Runs written compactly: "N:text|R:text", kinds N normal, S strong, L lowered, R raised,
// Y symbol.
QString describe(const QList<SymbolRun> &runs)
{
    QStringList parts;
    for (const SymbolRun &r : runs) {
        const char *k = "N";
        switch (r.kind) {
        case SymbolRunKind::Strong:
            k = "S";
            break;
        case SymbolRunKind::Lowered:
            k = "L";
            break;
        case SymbolRunKind::Raised:
            k = "R";
            break;
        case SymbolRunKind::Symbol:
            k = "Y";
            break;
        // Keeps the N set above. As there is no default, a compiler that warns about unhandled
        // enum values can point out a kind added later, which would otherwise be written as N.
        case SymbolRunKind::Normal:
            break;
        }
        // fromLatin1 has to come first, since k + ':' alone would be pointer arithmetic. The text
        // is not escaped, so a | inside a caption would read like the start of another run.
        parts << QString::fromLatin1(k) + ':' + r.text;
    }
    // An empty list joins to an empty string, as the rows without runs expect, while a run with
    // empty text still shows as its letter and colon.
    return parts.join('|');
}

} // namespace

class TestSymbolLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows all fit one reading: cut the caption at every dollar, drop empty pieces, and let
    // the first character of each remaining piece choose the kind if it is !, <, > or ~. So "$>$x"
    // gives an empty piece, ">" and "x": the first is dropped, the second becomes a raised run
    // without text, the third a normal run.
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
        QTest::newRow("code without leading dollar") << ">2"
                                                     << "R:2";
        QTest::newRow("code counts only first") << "a>b"
                                                << "N:a>b";
        QTest::newRow("empty raised run then normal") << "$>$x"
                                                      << "R:|N:x";
        QTest::newRow("strong then normal") << "$!Total $0"
                                            << "S:Total |N:0";
        QTest::newRow("normal then lowered") << "x$<2"
                                             << "N:x|L:2";
        QTest::newRow("symbol") << "$~p"
                                << "Y:p";
        QTest::newRow("non-code after dollar is drawn") << "$ (a)$2"
                                                        << "N: (a)|N:2";
        QTest::newRow("nothing carries over") << "$!a$b$~c$d"
                                              << "S:a|N:b|Y:c|N:d";
        QTest::newRow("code character twice") << "$>>2"
                                              << "R:>2";
        QTest::newRow("line break and ampersand kept") << "a&\nb$<c"
                                                       << "N:a&\nb|L:c";
        QTest::newRow("DuBois line") << "$0,007184 x Poids $>0,425 $x Taille $>0,725"
                                     << "N:0,007184 x Poids |R:0,425 |N:x Taille |R:0,725";
        QTest::newRow("Boyd line")
            << "$0,0003207 x ( Poids x 1000 $>0,7285 - 0,0188 x log(poids x 1000) $) x Taille $>0,3"
            << "N:0,0003207 x ( Poids x 1000 |R:0,7285 - 0,0188 x log(poids x 1000) |N:) x "
               "Taille |R:0,3";
    }
    void cutRuns()
    {
        QFETCH(QString, caption);
        QFETCH(QString, runs);
        QCOMPARE(describe(SymbolLayout::cutRuns(caption)), runs);
    }

    // The expected height is four thirds of the tallest run: for heights 15, 22 and 15 it is 22 *
    // 4 / 3 = 29, and the width is 10 + 30 + 5 = 45.
    void boxSize_data()
    {
        QTest::addColumn<QList<QSize>>("runs");
        QTest::addColumn<QSize>("box");
        QTest::newRow("no runs") << QList<QSize>{} << QSize(0, 0);
        QTest::newRow("one normal line") << QList<QSize>{{40, 22}} << QSize(40, 29);
        QTest::newRow("small line only") << QList<QSize>{{10, 15}, {12, 15}} << QSize(22, 20);
        QTest::newRow("tallest wins, widths add")
            << QList<QSize>{{10, 15}, {30, 22}, {5, 15}} << QSize(45, 29);
        QTest::newRow("empty run takes no room") << QList<QSize>{{0, 0}, {7, 22}} << QSize(7, 29);
        QTest::newRow("two-line run") << QList<QSize>{{20, 44}, {9, 22}} << QSize(29, 58);
        // 23 * 4 / 3 is 30.67, so rounding to the nearest pixel would give 31 and fail here.
        QTest::newRow("fraction dropped") << QList<QSize>{{1, 23}} << QSize(1, 30);
    }
    void boxSize()
    {
        QFETCH(QList<QSize>, runs);
        QFETCH(QSize, box);
        QCOMPARE(SymbolLayout::boxSize(runs), box);
    }

    void placeBox_data()
    {
        using E = SymbolLayout::Edges;
        QTest::addColumn<E>("client");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<E>("placed");
        // The four numbers are left, top, right and bottom. Right and bottom are position plus
        // size, not the last pixel inside as QRect has it.
        const E sheet{0, 0, 561, 33};
        QTest::newRow("left top") << sheet << QSize(300, 29) << int(Qt::AlignLeft | Qt::AlignTop)
                                  << E{0, 0, 300, 29};
        QTest::newRow("left centre: 33 px label, 29 px box at 2..31")
            << sheet << QSize(300, 29) << int(Qt::AlignLeft | Qt::AlignVCenter) << E{0, 2, 300, 31};
        QTest::newRow("right bottom")
            << sheet << QSize(300, 29) << int(Qt::AlignRight | Qt::AlignBottom)
            << E{261, 4, 561, 33};
        QTest::newRow("centre halves down")
            << E{0, 0, 100, 10} << QSize(33, 7) << int(Qt::AlignHCenter | Qt::AlignVCenter)
            << E{33, 1, 66, 8};
        // C++ integer division gives (10 - 15) / 2 = -2 and (10 - 13) / 2 = -1, where a shift or a
        // floor would give -3 and -2. The box keeps its size and so overhangs on the right too, to
        // -2 + 15 = 13.
        QTest::newRow("centre halves toward zero when too wide")
            << E{0, 0, 10, 10} << QSize(15, 13) << int(Qt::AlignHCenter | Qt::AlignVCenter)
            << E{-2, -1, 13, 12};
        QTest::newRow("right too wide starts left of client")
            << E{0, 0, 10, 10} << QSize(15, 5) << int(Qt::AlignRight | Qt::AlignTop)
            << E{-5, 0, 10, 5};
        // Shows that the client's origin is counted: left is 5 + (20 - 10) / 2 = 10 and top is 37
        // - 10 = 27.
        QTest::newRow("offset client")
            << E{5, 7, 25, 37} << QSize(10, 10) << int(Qt::AlignHCenter | Qt::AlignBottom)
            << E{10, 27, 20, 37};
    }
    void placeBox()
    {
        using E = SymbolLayout::Edges;
        QFETCH(E, client);
        QFETCH(QSize, box);
        // The flags travel as a plain int, so the column, the casts in the rows and this type must
        // change together.
        QFETCH(int, alignment);
        QFETCH(E, placed);
        QCOMPARE(SymbolLayout::placeBox(client, box, Qt::Alignment(alignment)), placed);
    }

    void runEdges_data()
    {
        using E = SymbolLayout::Edges;
        QTest::addColumn<bool>("lowered");
        QTest::addColumn<E>("edges");
        // A 29-px box at 2..31 with a 15-px small run starting at pen 50.
        QTest::newRow("raised hangs from the top") << false << E{50, 2, 300, 31};
        // The top is 31 - 15 = 16, which puts the run's foot on the box's bottom. In both rows the
        // right edge stays the box's 300 rather than the run's own 50 + 20 = 70.
        QTest::newRow("lowered stands on the bottom") << true << E{50, 16, 300, 31};
    }
    void runEdges()
    {
        using E = SymbolLayout::Edges;
        QFETCH(bool, lowered);
        QFETCH(E, edges);
        QCOMPARE(SymbolLayout::runEdges(E{0, 2, 300, 31}, 50, QSize(20, 15), lowered), edges);
    }
};

MENSOLIN_CORE_TEST_MAIN(TestSymbolLayout)
#include "tst_symbollayout.moc"
