// The results bar chart: mark texts in the user's locale, the rebuild, the geometry and pixels
// of a rendered chart, the copy used by the printed sheet, the wheel and the emitted click.

#include "ChartGeometry.h"
#include "Graphics.h"
#include "MesureCorporelle.h"
#include "TBarSeries.h"
#include "TChart.h"
#include "TMouseSynth.h"
#include "TestMain.h"
#include "programme/ResultsChart.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Renders the results bar chart into an off-screen image and checks it three ways: by the texts
// the series gives, by the computed layout, and by single pixels. Measurements reach the chart
// through RebuildBars, which turns the five results into one series. render() then paints the
// chart, while layoutOf() recomputes the geometry at the same size, so that a test knows where in
// the image to look. Later tests cover copying onto a second chart, who destroys a series, and
// wheel and mouse events sent to the live widget. The labels, colours and expected values all
// share one order, Boyd to Mosteller.
const QSize kChartSize(409, 313);
const QStringList kLabels = {"BOYD", "DUBOIS", "GEHAN", "HAYCOCK", "MOSTELLER"};
const QList<int> kColors = {168, 33023, 8421631, 8421631, 8421631};

// Only the height and the weight are set; Calculer fills the five results that RebuildBars later
// reads.
MesureCorporelle computed(int taille, int poids)
{
    MesureCorporelle m;
    m.taille = taille;
    m.poids = poids;
    Calculer(m);
    return m;
}

// The main window's chart with its series, as the window sets it up.
struct ResultsChart {
    // The chart has to stay declared before the series: members are initialised in declaration
    // order, and the series takes the chart's address.
    TChart chart;
    TBarSeries *series = new TBarSeries(&chart);
    explicit ResultsChart(const MesureCorporelle &m)
    {
        chart.resize(kChartSize);
        SetupResultsChart(&chart, series);
        RebuildBars(series, m);
    }
};

// Paints at the given size whatever size the widget has, so a chart that was never resized or
// shown can be rendered too. The magenta fill gives every pixel a known value first: two
// renderings can be compared whole, and a spot that draw() left bare would fail a background
// check.
QImage render(const TChart &chart, const QSize &size = kChartSize)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    chart.draw(p, size);
    return image;
}

// Lays the chart out afresh from its current settings and series. It must be given the size passed
// to render(), or the coordinates will not match the image. The default-constructed QLocale is the
// application's default one, so PinnedLocale changes the mark texts found here.
ChartLayout layoutOf(const TChart &chart, const QSize &size = kChartSize)
{
    QVector<const TBarSeries *> series;
    for (int i = 0; i < chart.SeriesCount(); ++i)
        series.push_back(chart.Series(i));
    return LayoutChart(chart.settings(), series, size, 0, QLocale());
}

// Compares channel by channel and ignores alpha. With a tolerance of 6, white accepts channels
// from 249 to 255.
bool near(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Restores the default locale whatever a test pins.
struct PinnedLocale {
    // The destructor also runs when a failed QCOMPARE returns early from the test, so the pinned
    // locale does not leak into the next one. What it sets is the system locale.
    explicit PinnedLocale(const QLocale &l) { QLocale::setDefault(l); }
    ~PinnedLocale() { QLocale::setDefault(QLocale::system()); }
};

} // namespace

// Qt Test runs each slot once for every row made by the slot of the same name ending in _data.
// QFETCH finds a column by its name, and its type must be the one given to addColumn.
class TestChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marks_data();
    void marks();
    void formatValue_data();
    void formatValue();
    void markInEnglishLocale();
    void rebuildTwiceLeavesFiveBars();
    void barsStandOnZeroInProportion();
    void renderedPixels();
    void copiedChartDrawsTheSame();
    void seriesAndChartLifetimes();
    void wheel_data();
    void wheel();
    void onePressGivesOneEmittedClick();
};

void TestChart::marks_data()
{
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("poids");
    QTest::addColumn<QStringList>("expected");
    // Rounding to two decimals separates the five formulas only slightly here: Boyd's 1.7618 gives
    // 1,76 while DuBois' 1.7536 gives 1,75.
    QTest::newRow("170 cm 65 kg") << 170 << 65
                                  << QStringList{"1,76", "1,75", "1,76", "1,75", "1,75"};
    // DuBois' 1.9964 rounds to 2.00 and Mosteller is exactly 2; both lose their decimals and the
    // separator with them.
    QTest::newRow("180 cm 80 kg: whole values lose their decimals")
        << 180 << 80 << QStringList{"2,01", "2", "2,01", "2,01", "2"};
    // A height of 0 makes marks() take a default record instead of calling Calculer.
    QTest::newRow("after New: zeros") << 0 << 0 << QStringList{"0", "0", "0", "0", "0"};
}

void TestChart::marks()
{
    QFETCH(int, taille);
    QFETCH(int, poids);
    QFETCH(QStringList, expected);
    ResultsChart rc(taille ? computed(taille, poids) : MesureCorporelle{});
    // The image is for looking at, one per row, named after the row's tag with its spaces
    // replaced; no check reads it.
    render(rc.chart).save(
        QString("tst_chart_marks_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
    const ChartLayout l = layoutOf(rc.chart);
    // Guards the access to l.bars[0] in the loop below.
    QCOMPARE(l.bars.size(), 1);
    // The same text is reached by two routes, the layout that drawing relies on and the series
    // itself, and both must agree with the row.
    QStringList drawn, fromSeries;
    for (int i = 0; i < rc.series->Count(); ++i) {
        drawn << l.bars[0][i].markText;
        fromSeries << rc.series->MarkText(i);
    }
    QCOMPARE(drawn, expected);
    QCOMPARE(fromSeries, expected);
}

void TestChart::formatValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // The separator comes from Qt because French grouping uses a special space that differs
    // between versions of the locale data.
    const QString group = QLocale(QLocale::French, QLocale::France).groupSeparator();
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
    // 1.999 becomes 2.00 at two decimals. Both optional digits are then zeros and go, and a bare
    // comma must not stay behind.
    QTest::newRow("rounds to whole: no separator") << 1.999 << "#,##0.##"
                                                   << "fr_FR"
                                                   << "2";
    QTest::newRow("below one keeps its zero") << 0.5 << "#,##0.##"
                                              << "fr_FR"
                                              << "0,5";
    QTest::newRow("thousands, en_US") << 1234.5 << "#,##0.##"
                                      << "en_US"
                                      << "1,234.5";
    QTest::newRow("millions, en_US") << 1234567.891 << "#,##0.##"
                                     << "en_US"
                                     << "1,234,567.89";
    QTest::newRow("thousands, fr_FR uses Qt's separator")
        << 1234.5 << "#,##0.##"
        << "fr_FR" << QString("1" + group + "234,5");
    // Without the comma in the pattern the thousands stay together, even in a locale that groups
    // them.
    QTest::newRow("no grouping asked") << 1234.5 << "0.##"
                                       << "en_US"
                                       << "1234.5";
    QTest::newRow("negative") << -2.5 << "#,##0.##"
                              << "fr_FR"
                              << "-2,5";
    // -0.001 becomes zero at two decimals, so the sign has to be decided after rounding; otherwise
    // the text would read -0.
    QTest::newRow("tiny negative rounds to unsigned zero") << -0.001 << "#,##0.##"
                                                           << "fr_FR"
                                                           << "0";
    // A 0 after the point demands a digit where # lets it go, so 2 keeps both zeros.
    QTest::newRow("fixed decimals") << 2.0 << "0.00"
                                    << "en_US"
                                    << "2.00";
}

void TestChart::formatValue()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // The locale is passed explicitly, so these rows do not depend on the default locale of the
    // run.
    QCOMPARE(FormatValue(value, format, QLocale(locale)), expected);
}

void TestChart::markInEnglishLocale()
{
    // Pinned before the chart is built, so the result is the same whether a mark's text is made on
    // adding the bar or on reading it.
    PinnedLocale en(QLocale(QLocale::English, QLocale::UnitedStates));
    MesureCorporelle m;
    // Boyd is the first bar, index 0 below. The value needs both a group and a decimal separator,
    // so a mix-up of the two would show.
    m.boyd = 1234.5;
    ResultsChart rc(m);
    QCOMPARE(rc.series->MarkText(0), QString("1,234.5"));
    QCOMPARE(layoutOf(rc.chart).bars[0][0].markText, QString("1,234.5"));
}

void TestChart::rebuildTwiceLeavesFiveBars()
{
    ResultsChart rc(computed(170, 65));
    const MesureCorporelle second = computed(180, 80);
    // The constructor has already built the bars once. This second call must replace them:
    // appending would give ten bars, and keeping the old ones would leave the values of 170 cm and
    // 65 kg.
    RebuildBars(rc.series, second);
    QCOMPARE(rc.chart.SeriesCount(), 1);
    QCOMPARE(rc.series->Count(), 5);
    // Listed in the order of kLabels and kColors, since the loop uses one index for all three.
    const QList<double> values = {second.boyd, second.dubois, second.gehan, second.haycock,
                                  second.mosteller};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rc.series->Point(i).label, kLabels[i]);
        QCOMPARE(rc.series->Point(i).value, values[i]);
        QCOMPARE(rc.series->Point(i).color, ColorToQColor(kColors[i]));
    }
}

void TestChart::barsStandOnZeroInProportion()
{
    MesureCorporelle m;
    m.boyd = 2;
    m.dubois = 1;
    m.gehan = 0.5;
    m.haycock = 0;
    m.mosteller = 1.5;
    ResultsChart rc(m);
    const ChartLayout l = layoutOf(rc.chart);
    const QVector<BarGeometry> &bars = l.bars[0];
    const QList<double> values = {2, 1, 0.5, 0, 1.5};
    const double foot = ValueToY(l, 0);
    // The first bar has the largest value, 2, so its height is the yardstick: a value v must give
    // full * v / 2, which makes 0.5 a quarter of it and 0 a bar with no height.
    const double full = bars[0].front.height();
    // Keeps the proportions from holding trivially in a collapsed layout, where each height would
    // be near zero.
    QVERIFY(full > 100);
    for (int i = 0; i < 5; ++i) {
        // All bars share the foot line of value 0, including the one whose value is 0.
        QCOMPARE(bars[i].front.bottom(), foot);
        QVERIFY(qAbs(bars[i].front.height() - full * values[i] / 2) < 0.01);
        if (i > 0) // left to right in the order added, equal room per bar
            QVERIFY(bars[i].front.left() > bars[i - 1].front.right());
        // 75 % of the room per bar
        QVERIFY(qAbs(bars[i].front.width() - 0.75 * l.plot.width() / 5) < 0.01);
        // the mark hangs 20 px above the bar's top
        QCOMPARE(bars[i].arrow.length(), 20.0);
        // The mark's box rests on the far end of its arrow, and even above the tallest bar it must
        // not leave the image at the top.
        QCOMPARE(bars[i].mark.bottom(), bars[i].arrow.y2());
        QVERIFY(bars[i].mark.top() >= 0);
    }
    // hidden title and legend take no room; the plot spans the panel's width but its depth
    QVERIFY(l.title.isEmpty());
    QVERIFY(l.legend.isEmpty());
    QVERIFY(l.valueLabels.isEmpty());
    // Screen y grows downwards, so a positive x and a negative y mean that the depth runs to the
    // right and up.
    QVERIFY(l.depth.x() > 0 && l.depth.y() < 0);
}

void TestChart::renderedPixels()
{
    ResultsChart rc(computed(170, 65));
    const QImage image = render(rc.chart);
    image.save("tst_chart_170_65.png");
    const ChartLayout l = layoutOf(rc.chart);
    const QColor background = ColorToQColor(3755341);

    // Two opposite corners, one pixel in, show that the background reaches the whole image and no
    // magenta is left.
    QCOMPARE(image.pixelColor(1, 1), background);
    QCOMPARE(image.pixelColor(kChartSize.width() - 2, kChartSize.height() - 2), background);
    for (int i = 0; i < 5; ++i) {
        const BarGeometry &b = l.bars[0][i];
        const int x = int(b.front.center().x());
        // The front face runs from the bar's colour at the top to white at the foot.
        const QColor top = image.pixelColor(x, int(b.front.top()) + 1);
        // Both samples lie one pixel inside the face, where the gradient has already moved a
        // little from its end colour; hence a tolerance instead of equality.
        const QColor foot = image.pixelColor(x, int(b.front.bottom()) - 1);
        QVERIFY2(near(top, ColorToQColor(kColors[i]), 6),
                 qPrintable(kLabels[i] + " top " + top.name()));
        QVERIFY2(near(foot, Qt::white, 6), qPrintable(kLabels[i] + " foot " + foot.name()));
        // Top and side faces in the bar's own colour, not darker.
        const QPointF sideMiddle = (b.side[0] + b.side[1] + b.side[2] + b.side[3]) / 4;
        // The mean of the four corners is the middle of the side face. It carries no gradient, so
        // the colour must match exactly.
        QCOMPARE(image.pixelColor(sideMiddle.toPoint()), ColorToQColor(kColors[i]));
        // Between two bars the background shows.
        if (i < 4) {
            // Sampled close to the foot because the side face rises to the right with the depth:
            // lower down, the space between two bars is clear of it.
            const int gap = int((b.front.right() + l.bars[0][i + 1].front.left()) / 2);
            QCOMPARE(image.pixelColor(gap, int(b.front.bottom()) - 2), background);
        }
        // Mark on its light yellow ground.
        QCOMPARE(image.pixelColor(int(b.mark.left()) + 2, int(b.mark.center().y())),
                 ColorToQColor(12058623));
        // White category label under its bar.
        const AxisLabel &label = l.categoryLabels[i];
        QCOMPARE(label.text, kLabels[i]);
        QVERIFY(qAbs(label.box.center().x() - b.front.center().x()) < 1);
        // Glyph shapes and their smoothed edges depend on the font, so the test counts nearly
        // white pixels in the label's box and asks for ten instead of comparing an image.
        int white = 0;
        for (int y = int(label.box.top()); y < int(label.box.bottom()); ++y)
            for (int xx = int(label.box.left()); xx < int(label.box.right()); ++xx)
                white += near(image.pixelColor(xx, y), Qt::white, 40);
        QVERIFY2(white >= 10, qPrintable(kLabels[i]));
        QVERIFY(label.box.bottom() <= kChartSize.height());
    }
}

void TestChart::copiedChartDrawsTheSame()
{
    ResultsChart main(computed(180, 80));
    // Clones belong to this object and are merely shown by the sheet, so ownership and display can
    // be checked apart.
    QObject window; // owner of the clones, as the main window is
    TChart sheet;
    auto copyOnto = [&] {
        // Without this a second copy would be added to the first, and the sheet would show two
        // series.
        sheet.RemoveAllSeries();
        sheet.AssignSettings(main.chart);
        // Read once before the loop, which therefore ends even if cloning were to add a series to
        // the chart being copied.
        const int count = main.chart.SeriesCount();
        for (int i = 0; i < count; ++i)
            main.chart.Series(i)->Clone(&window)->setParentChart(&sheet);
    };

    copyOnto();
    // Compares the images pixel by pixel; the sheet's own widget size plays no part, since
    // render() fixes the size.
    QCOMPARE(render(sheet), render(main.chart));
    QCOMPARE(sheet.Series(0)->parent(), &window);
    QCOMPARE(sheet.Series(0)->settings(), main.series->settings());
    QCOMPARE(main.chart.SeriesCount(), 1);

    // As for paper: white ground, black labels, copied at a larger size, then put back.
    main.chart.setColor(Qt::white);
    main.chart.setBottomAxisLabelsColor(Qt::black);
    copyOnto();
    // The main chart gets its colours back before the sheet is drawn. The sheet must still come
    // out white with black labels, which shows that it holds its own copy of the settings.
    main.chart.setColor(ColorToQColor(kResultsChartColor));
    main.chart.setBottomAxisLabelsColor(Qt::white);
    QCOMPARE(sheet.SeriesCount(), 1); // the earlier copy's series is gone
    // The first clone was also a child of window, so one remaining child proves it was destroyed
    // and not just taken off the sheet.
    QCOMPARE(window.findChildren<TBarSeries *>().size(), 1);
    const QSize paper(497, 377);
    const QImage printed = render(sheet, paper);
    printed.save("tst_chart_sheet_497x377.png");
    QCOMPARE(printed.pixelColor(1, 1), QColor(Qt::white));
    // The layout is computed for the paper size, as positions found for the screen size would miss
    // the label.
    const AxisLabel label = layoutOf(sheet, paper).categoryLabels[0];
    int black = 0;
    for (int y = int(label.box.top()); y < int(label.box.bottom()); ++y)
        for (int x = int(label.box.left()); x < int(label.box.right()); ++x)
            black += near(printed.pixelColor(x, y), Qt::black, 40);
    QVERIFY(black >= 10);
    // The colour was restored from kResultsChartColor, so this also ties that constant to 3755341.
    QCOMPARE(render(main.chart).pixelColor(1, 1), ColorToQColor(3755341));
}

void TestChart::seriesAndChartLifetimes()
{
    QObject owner;
    auto chart = std::make_unique<TChart>();
    // A QPointer turns null when its object is destroyed, which lets the test ask later whether
    // the series still exists.
    QPointer<TBarSeries> a = new TBarSeries(&owner);
    QPointer<TBarSeries> b = new TBarSeries(&owner);
    a->setParentChart(chart.get());
    b->setParentChart(chart.get());
    QCOMPARE(chart->SeriesCount(), 2);

    // Moving a series to another chart takes it out of the first.
    TChart other;
    a->setParentChart(&other);
    QCOMPARE(chart->SeriesCount(), 1);
    QCOMPARE(chart->Series(0), b.data());
    QCOMPARE(other.Series(0), a.data());

    // A series destroyed by its owner leaves its chart.
    delete b;
    QCOMPARE(chart->SeriesCount(), 0);
    // Nothing is compared: a link left to the destroyed series would be followed here while
    // drawing.
    render(*chart);

    // A chart destroyed before the series it shows leaves them alone and unlinked.
    a->setParentChart(chart.get());
    chart.reset();
    QVERIFY(a);
    QCOMPARE(a->parentChart(), nullptr);
    a->Add(1, "x", Qt::red); // must not reach the dead chart

    // RemoveAllSeries destroys them, whoever owns them.
    a->setParentChart(&other);
    // Here the chart, not the owner, deletes the series. A destroyed QObject leaves its parent's
    // list of children, so owner does not delete it again at the end.
    other.RemoveAllSeries();
    QVERIFY(!a);
    QCOMPARE(other.SeriesCount(), 0);
}

void TestChart::wheel_data()
{
    QTest::addColumn<bool>("swallowed");
    QTest::newRow("Chart1MouseWheel swallows it: nothing moves") << true;
    QTest::newRow("unhandled: the chart shifts its value axis") << false;
}

void TestChart::wheel()
{
    QFETCH(bool, swallowed);
    ResultsChart rc(computed(170, 65));
    if (swallowed) {
        // The handler answers through the reference. That works because sender and receiver share
        // a thread: the slot runs inside the emit, and the chart can read the flag afterwards.
        connect(&rc.chart, &TChart::mouseWheel, &rc.chart,
                [](Qt::KeyboardModifiers, int, const QPoint &, bool &handled) {
                    ResultsChartMouseWheel(handled);
                });
    }
    const double min = rc.chart.valueAxisMinimum();
    const double max = rc.chart.valueAxisMaximum();
    const QImage before = render(rc.chart);
    const QPointF at(200, 150);
    // At 120 units to a notch these are +1, +1, -3 and +2 notches, one in all. Turning both ways
    // shows that the shifts add up and do not stick at a limit.
    for (int delta : {120, 120, -360, 240}) {
        // The turn is carried by the angle delta, with the pixel delta left empty. sendEvent
        // delivers at once, so the axis can be read right after the loop.
        QWheelEvent turn(at, rc.chart.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&rc.chart, &turn);
    }
    QCOMPARE(rc.series->Count(), 5);
    if (swallowed) {
        QCOMPARE(rc.chart.valueAxisMinimum(), min);
        QCOMPARE(rc.chart.valueAxisMaximum(), max);
        QCOMPARE(render(rc.chart), before);
    } else {
        // +120 +120 -360 +240: one notch up, 3 % of the range.
        QVERIFY(qAbs(rc.chart.valueAxisMinimum() - (min + 0.03 * (max - min))) < 1e-12);
        QVERIFY(render(rc.chart) != before);
    }
}

void TestChart::onePressGivesOneEmittedClick()
{
    // The counts below hold for clicks emitted as Qt events, so the test stops here if another
    // path is in use.
    QCOMPARE(TMouseSynth::path(), TMouseSynth::Path::QtEvents);
    QWidget window;
    window.resize(769, 566);
    // Declared after window on purpose of lifetime: the chart becomes a child of window but lives
    // on the stack. Being destroyed first, it leaves the window's children, which the window would
    // otherwise delete.
    ResultsChart rc(computed(170, 65));
    rc.chart.setParent(&window);
    rc.chart.setGeometry(360, 184, 409, 313);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QList<Qt::MouseButton> presses;
    int releases = 0;
    connect(&rc.chart, &TChart::mousePressed, &rc.chart,
            [&](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &) {
                presses << button;
                // QVERIFY returns from the lambda only. On a fifth press that skips the call
                // below, which would emit yet another click and so call this handler again.
                QVERIFY(presses.size() <= 4); // stops a runaway repetition from looping forever
                ResultsChartMouseDown(&rc.chart);
            });
    // Returning false lets every event go on to the chart, so counting does not change what is
    // tested. Without Q_OBJECT the struct can stay local to the function.
    struct ReleaseCounter : QObject {
        int *count;
        explicit ReleaseCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            *count += e->type() == QEvent::MouseButtonRelease;
            return false;
        }
    } counter(&releases);
    rc.chart.installEventFilter(&counter);

    const QPoint where(120, 200);
    QCursor::setPos(rc.chart.mapToGlobal(where));
    // Only a press is sent, so the one release counted below must belong to the emitted click.
    // Nothing is waited for in between: that click has to be complete when mousePress returns.
    QTest::mousePress(&rc.chart, Qt::RightButton, {}, where);
    QCOMPARE(presses, (QList<Qt::MouseButton>{Qt::RightButton, Qt::LeftButton}));
    QCOMPARE(releases, 1);
    QTest::mouseRelease(&rc.chart, Qt::RightButton, {}, where);

    // The next press of the user emits again: the echo was consumed, not left pending.
    presses.clear();
    // The user's own release just above went through the filter as well, so the count has to start
    // again.
    releases = 0;
    QTest::mousePress(&rc.chart, Qt::LeftButton, {}, where);
    QCOMPARE(presses, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton}));
    QCOMPARE(releases, 1);
    QCOMPARE(rc.chart.findChild<TMouseSynth *>()->pendingEchoes(), 0);
}

// The include that follows must stay, because a class with Q_OBJECT in a .cpp file needs its moc
// code compiled in the same file.
MENSOLIN_TEST_MAIN(TestChart)
#include "tst_chart.moc"
