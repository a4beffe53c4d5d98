// The chart as values: where the layout puts the plot, the bars, the marks and the category
// labels for a size in pixels, the mark texts in a locale, and the results chart's five bars.

#include "core/ChartLayout.h"
#include "core/MarkFormat.h"
#include "core/ResultsChartModel.h"
#include "tests/support/CoreTestMain.h"

#include <QTest>

// Checks the chart's geometry, its mark texts and the data of the results chart without painting
// anything. The layout tests pass settings, bars, a size and a locale to layoutChart() and compare
// the rectangles, lines and polygons it returns with worked-out pixel values. The format tests
// call formatMarkValue() directly, then once more through the layout in the running locale. The
// last test checks which measurements become bars, in which order and colours. ChartBars is
// declared to the meta-type system so that it can be a column of a data table.
Q_DECLARE_METATYPE(ChartBars)

namespace {

// Five bars of the given heights, labelled A to E, all red.
ChartBars barsOf(const QList<double> &values)
{
    ChartBars bars;
    for (qsizetype i = 0; i < values.size(); ++i)
        bars.push_back({values[i], QString(QChar('A' + int(i))), Qt::red});
    return bars;
}

// An absolute tolerance, as the expected pixels are decimal figures and some of them may be 0,
// where a relative comparison would be too strict.
bool close(double a, double b) { return qAbs(a - b) < 0.001; }

// Gives the failure message the rectangle that was really computed, since close() yields just true
// or false.
QString show(const QRectF &r)
{
    return QString("%1, %2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestChartLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window's chart is 409 x 313 pixels; the sheet's is laid out for 497 x 377. Arial 11 px
    // (Liberation Sans) has a line of 12.28125 px; the margins are 3 % and 4 % of the size.
    void plotLeavesRoomForMarksDepthAndLabels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<ChartBars>("bars");
        QTest::addColumn<double>("depth");
        QTest::addColumn<QRectF>("plot");
        // Left is 3 % of 409 = 12.27, and the width is 409 - 2 * 12.27 - 19 = 365.46, the depth
        // being kept free on the right. The bottom is 57.30125 + 225.8975 = 283.19875, which
        // leaves 5 px and a 12.28125 px label line above the lower margin of 12.52.
        QTest::newRow("window, five bars") << QSize(409, 313) << barsOf({2, 1, 0.5, 0, 1.5}) << 19.0
                                           << QRectF(12.27, 57.30125, 365.46, 225.8975);
        // The same rules at the other size: 497 - 2 * 14.91 - 23 = 444.18 wide. The label line
        // keeps its 12.28125 px, as the font doesn't grow with the chart.
        QTest::newRow("paper, five bars") << QSize(497, 377) << barsOf({2, 1, 0.5, 0, 1.5}) << 23.0
                                          << QRectF(14.91, 61.86125, 444.18, 282.7775);
        // Without bars there is no mark to make room for: only the depth.
        QTest::newRow("window, no bars")
            << QSize(409, 313) << ChartBars() << 19.0 << QRectF(12.27, 31.52, 365.46, 251.67875);
    }

    void plotLeavesRoomForMarksDepthAndLabels()
    {
        QFETCH(QSize, size);
        QFETCH(ChartBars, bars);
        QFETCH(double, depth);
        QFETCH(QRectF, plot);
        // The C locale keeps the mark texts, and so the layout, independent of the machine's
        // settings.
        const ChartLayout l = layoutChart(resultsChartSettings(), bars, size, QLocale::c());
        QCOMPARE(l.panel, QRectF(QPointF(0, 0), QSizeF(size)));
        QCOMPARE(l.depth, depth);
        QVERIFY2(close(l.plot.left(), plot.left()) && close(l.plot.top(), plot.top()) &&
                     close(l.plot.width(), plot.width()) && close(l.plot.height(), plot.height()),
                 qPrintable(show(l.plot)));
        // The axis must run along the plot's bottom edge exactly, because the bars stand on it.
        QCOMPARE(l.axisLine, QLineF(l.plot.bottomLeft(), l.plot.bottomRight()));
        // With no bars both lists must be empty too; otherwise each bar has one category at the
        // same index.
        QCOMPARE(l.bars.size(), bars.size());
        QCOMPARE(l.categories.size(), bars.size());
    }

    void barsStandOnZeroInProportion_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRectF>("front");
        QTest::addColumn<QString>("mark");
        // Slots of 73.092 px, bars 75 % of them; the tallest bar reaches the plot's top.
        QTest::newRow("tallest") << 0 << QRectF(21.4065, 57.30125, 54.819, 225.8975) << "2";
        // Half of the tallest value gives half the height: 225.8975 / 2 = 112.94875, so the top is
        // 283.19875 - 112.94875 = 170.25. The left edge is 12.27 + 73.092 + 9.1365 = 94.4985, the
        // last term being half of the quarter of a slot left free.
        QTest::newRow("half") << 1 << QRectF(94.4985, 170.25, 54.819, 112.94875) << "1";
        QTest::newRow("quarter") << 2 << QRectF(167.5905, 226.724375, 54.819, 56.474375) << "0.5";
        QTest::newRow("zero: flat on the axis")
            << 3 << QRectF(240.6825, 283.19875, 54.819, 0) << "0";
        // The height is held at 0 and never turns downwards, but the mark still shows the true
        // value, -1.
        QTest::newRow("below zero: flat on the axis, its value marked")
            << 4 << QRectF(313.7745, 283.19875, 54.819, 0) << "-1";
    }

    void barsStandOnZeroInProportion()
    {
        QFETCH(int, index);
        QFETCH(QRectF, front);
        QFETCH(QString, mark);
        // The same size as the window's row above, so the plot's edges are the ones worked out
        // there; the lowest bar is now -1, which doesn't move them.
        const ChartLayout l = layoutChart(resultsChartSettings(), barsOf({2, 1, 0.5, 0, -1}),
                                          QSize(409, 313), QLocale::c());
        const BarGeometry &b = l.bars[index];
        QVERIFY2(close(b.front.left(), front.left()) && close(b.front.top(), front.top()) &&
                     close(b.front.width(), front.width()) &&
                     close(b.front.height(), front.height()),
                 qPrintable(show(b.front)));
        // The bar keeps the colour it was given, whatever its value.
        QCOMPARE(b.color, QColor(Qt::red));
        // The top and side faces go 19 px right and up from the front.
        QCOMPARE(b.top, QPolygonF({b.front.topLeft(), b.front.topRight(),
                                   b.front.topRight() + QPointF(19, -19),
                                   b.front.topLeft() + QPointF(19, -19)}));
        // On a bar of height 0 the side's corners fall together in pairs, and the polygon still
        // has its four points.
        QCOMPARE(b.side, QPolygonF({b.front.topRight(), b.front.bottomRight(),
                                    b.front.bottomRight() + QPointF(19, -19),
                                    b.front.topRight() + QPointF(19, -19)}));
        // The arrow rises 20 px from the middle of the top face; the mark sits on its end.
        const double cx = front.center().x() + 9.5;
        QVERIFY(close(b.arrow.x1(), cx) && close(b.arrow.x2(), cx));
        // The middle of the top face lies half the depth up as well as half the depth right. For
        // the tallest bar the arrow goes from 57.30125 - 9.5 = 47.80125 up to 27.80125.
        QVERIFY(close(b.arrow.y1(), front.top() - 9.5));
        QVERIFY(close(b.arrow.y2(), front.top() - 29.5));
        QCOMPARE(b.markText, mark);
        QVERIFY(close(b.mark.center().x(), cx));
        // The mark's box ends where the arrow ends. For the tallest bar its top is 27.80125 -
        // 14.28125 = 13.52, still below the upper margin of 12.52, which is what the room above
        // the plot is for.
        QVERIFY(close(b.mark.bottom(), front.top() - 29.5));
        QCOMPARE(b.mark.height(), 14.28125); // Arial 11 px's line and a pixel each side
        // The width follows the text, from "2" to "0.5", so only a lower limit is checked.
        QVERIFY(b.mark.width() > 6);
        // Under the bar, its label, centred on its slot, with its tick.
        const CategoryLabel &c = l.categories[index];
        QCOMPARE(c.text, QString(QChar('A' + index)));
        QVERIFY(close(c.box.center().x(), front.center().x()));
        // The label's box starts 5 px below the axis: 283.19875 + 5.
        QVERIFY(close(c.box.top(), 288.19875));
        QCOMPARE(c.box.height(), 12.28125);
        QVERIFY(close(c.tick.x1(), front.center().x()));
        // The tick starts on the axis and is 4 px long, so it ends 1 px short of the label's box.
        QCOMPARE(c.tick.y1(), 283.19875);
        QCOMPARE(c.tick.y2() - c.tick.y1(), 4.0);
    }

    void flatBarsStandAtTheFootOfAUnitScale()
    {
        const ChartLayout l = layoutChart(resultsChartSettings(), barsOf({0, 0, 0, 0, 0}),
                                          QSize(409, 313), QLocale::c());
        // When the largest value is 0 the scale's top is 1, because dividing by a top of 0 would
        // give no usable height.
        QCOMPARE(l.top, 1.0);
        for (const BarGeometry &b : l.bars) {
            QCOMPARE(b.front.height(), 0.0);
            // Top equals bottom: the bar lies on the axis and not at the plot's upper edge.
            QCOMPARE(b.front.top(), l.plot.bottom());
            QCOMPARE(b.markText, QStringLiteral("0"));
        }
    }

    // In the format, 0 asks for a digit that is always written, # for one written only when
    // needed, and a comma for grouping. The locale supplies the actual separators, so the same
    // format gives 1,234.5 or 1.234,5.
    void formatMark_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals, rounded down") << 1.7535 << "#,##0.##"
                                                    << "fr_FR"
                                                    << "1,75";
        QTest::newRow("rounded up") << 1.756 << "#,##0.##"
                                    << "fr_FR"
                                    << "1,76";
        QTest::newRow("trailing zero dropped") << 1.8 << "#,##0.##"
                                               << "fr_FR"
                                               << "1,8";
        QTest::newRow("zero") << 0.0 << "#,##0.##"
                              << "fr_FR"
                              << "0";
        // 1.999 rounds to 2.00 and both zeros are dropped; the decimal comma must go with them, or
        // the mark would read "2,".
        QTest::newRow("rounds to whole: no separator") << 1.999 << "#,##0.##"
                                                       << "fr_FR"
                                                       << "2";
        QTest::newRow("below one keeps its zero") << 0.5 << "#,##0.##"
                                                  << "fr_FR"
                                                  << "0,5";
        QTest::newRow("below one, no digit asked before the point") << 0.5 << "#.##"
                                                                    << "en_US"
                                                                    << ".5";
        // No double is exactly 1.005; the nearest one is slightly smaller, so two decimals give
        // 1.00 and then "1". Rounding the decimal text instead would give 1.01.
        QTest::newRow("the double's binary value rounds: 1.005 stays 1") << 1.005 << "#,##0.##"
                                                                         << "en_US"
                                                                         << "1";
        QTest::newRow("thousands, en_US") << 1234.5 << "#,##0.##"
                                          << "en_US"
                                          << "1,234.5";
        // Grouping repeats every three digits, and .891 is cut to two decimals by rounding.
        QTest::newRow("millions, en_US") << 1234567.891 << "#,##0.##"
                                         << "en_US"
                                         << "1,234,567.89";
        QTest::newRow("thousands, de_DE") << 1234.5 << "#,##0.##"
                                          << "de_DE"
                                          << "1.234,5";
        // The code point is spelt out because a plain blank looks the same in the source but would
        // make the comparison fail.
        QTest::newRow("thousands, fr_FR: narrow no-break space")
            << 1234.5 << "#,##0.##"
            << "fr_FR" << QString::fromUtf8("1\u202f234,5");
        QTest::newRow("no grouping asked") << 1234.5 << "0.##"
                                           << "en_US"
                                           << "1234.5";
        QTest::newRow("negative") << -2.5 << "#,##0.##"
                                  << "fr_FR"
                                  << "-2,5";
        // The sign has to be decided after rounding: -0.001 becomes 0.00, and a sign taken from
        // the value would leave "-0".
        QTest::newRow("tiny negative rounds to unsigned zero") << -0.001 << "#,##0.##"
                                                               << "fr_FR"
                                                               << "0";
        // Unlike #, the zeros after the point keep decimals that add nothing.
        QTest::newRow("fixed decimals") << 2.0 << "0.00"
                                        << "en_US"
                                        << "2.00";
        QTest::newRow("leading zeros") << 7.0 << "000"
                                       << "en_US"
                                       << "007";
    }

    void formatMark()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        // The locale is passed in, so these rows give the same result whatever locale the tests
        // run in.
        QCOMPARE(formatMarkValue(value, format, QLocale(locale)), expected);
    }

    // The marks in the user's locale, as the chart writes them (run in fr_FR, en_US and de_DE).
    void marksInTheUserLocale_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("de");
        QTest::newRow("a surface") << 1.7535 << "1,75"
                                   << "1.75"
                                   << "1,75";
        QTest::newRow("whole") << 2.0 << "2"
                               << "2"
                               << "2";
        QTest::newRow("thousands grouped")
            << 1234.5 << QString::fromUtf8("1\u202f234,5") << "1,234.5"
            << "1.234,5";
    }

    void marksInTheUserLocale()
    {
        QFETCH(double, value);
        QFETCH(QString, fr);
        QFETCH(QString, en);
        QFETCH(QString, de);
        const QString name = QLocale().name();
        // The choice below takes the German text for any name that isn't fr_FR or en_US, so
        // another locale has to fail here first.
        QVERIFY2(name == "fr_FR" || name == "en_US" || name == "de_DE", qPrintable(name));
        // Goes through the layout with the results chart's own settings, so it also covers the
        // format those settings hold.
        const ChartLayout l = layoutChart(resultsChartSettings(), {{value, "BOYD", Qt::red}},
                                          QSize(409, 313), QLocale());
        QCOMPARE(l.bars.first().markText, name == "fr_FR" ? fr : name == "en_US" ? en : de);
    }

    void resultsBarsInTheirOrderAndColours()
    {
        BodyMeasurement m;
        // Five different values, so that two fields swapped in the chart would show up.
        m.boyd = 1.1;
        m.dubois = 1.2;
        m.gehan = 1.3;
        m.haycock = 1.4;
        m.mosteller = 1.5;
        // Set to make sure it stays out: the expected list has five bars and none of them is 22.
        m.imc = 22;
        const ChartBars expected = {{1.1, "BOYD", QColor(168, 0, 0)},
                                    {1.2, "DUBOIS", QColor(255, 128, 0)},
                                    {1.3, "GEHAN", QColor(255, 128, 128)},
                                    {1.4, "HAYCOCK", QColor(255, 128, 128)},
                                    {1.5, "MOSTELLER", QColor(255, 128, 128)}};
        // Compares values, labels, colours and order at once.
        QCOMPARE(resultsChartBars(m), expected);
        // The window's ground and white labels on screen; white and black on paper.
        QCOMPARE(resultsChartSettings().colours, (ChartColours{QColor(77, 77, 57), Qt::white}));
        QCOMPARE(paperChartColours(), (ChartColours{Qt::white, Qt::black}));
    }
};

MENSOLIN_CORE_TEST_MAIN(TestChartLayout)
#include "tst_chartlayout.moc"
