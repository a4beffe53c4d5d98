// The chart widget: what it paints in its own colours and in the paper colours it is handed,
// the wheel, and the one click its press handler emits at the pointer.

#include "core/ChartLayout.h"
#include "calc/BodyMeasurement.h"
#include "core/ResultsChartModel.h"
#include "kit/TChart.h"
#include "kit/MouseSynth.h"
#include "programme/ResultsChart.h"
#include "tests/support/TestMain.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace {

const QSize kChartSize(409, 313);
const QStringList kLabels = {"BOYD", "DUBOIS", "GEHAN", "HAYCOCK", "MOSTELLER"};
const QList<QColor> kColors = {QColor(168, 0, 0), QColor(255, 128, 0), QColor(255, 128, 128),
                               QColor(255, 128, 128), QColor(255, 128, 128)};

BodyMeasurement computed(int taille, int poids)
{
    BodyMeasurement m;
    m.taille = taille;
    m.poids = poids;
    Calculer(m);
    return m;
}

// The main window's chart, set up as the window sets it up.
struct ResultsChart {
    TChart chart;
    explicit ResultsChart(const BodyMeasurement &m)
    {
        chart.resize(kChartSize);
        setupResultsChart(&chart);
        chart.setBars(resultsChartBars(m));
    }
};

QImage drawn(const TChart &chart, const ChartColours &colours, const QSize &size = kChartSize)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    TChart::draw(p, chart.settings(), chart.bars(), size, colours);
    return image;
}

QImage painted(TChart &chart)
{
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool near(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

int pixelsNear(const QImage &image, const QRectF &box, QColor colour, int tolerance)
{
    int n = 0;
    for (int y = int(box.top()); y < int(box.bottom()); ++y)
        for (int x = int(box.left()); x < int(box.right()); ++x)
            n += near(image.pixelColor(x, y), colour, tolerance);
    return n;
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paintsBarsMarksAndLabels();
    void paperColoursLeaveTheChartOnScreenAlone();
    void wheel_data();
    void wheel();
    void onePressGivesOneEmittedClick();
    void noClickOnceThePointerLeft_data();
    void noClickOnceThePointerLeft();
};

void TestChart::paintsBarsMarksAndLabels()
{
    ResultsChart rc(computed(170, 65));
    const QImage image = painted(rc.chart);
    image.save("tst_chart_170_65.png");
    const ChartLayout l = layoutChart(rc.chart.settings(), rc.chart.bars(), kChartSize, QLocale());
    const QColor background(77, 77, 57);

    QCOMPARE(image.pixelColor(1, 1), background);
    QCOMPARE(image.pixelColor(kChartSize.width() - 2, kChartSize.height() - 2), background);
    for (int i = 0; i < 5; ++i) {
        const BarGeometry &b = l.bars[i];
        const int x = int(b.front.center().x());
        // The front face runs from the bar's colour at the top to white at the foot.
        const QColor top = image.pixelColor(x, int(b.front.top()) + 1);
        const QColor foot = image.pixelColor(x, int(b.front.bottom()) - 1);
        QVERIFY2(near(top, kColors[i], 6), qPrintable(kLabels[i] + " top " + top.name()));
        QVERIFY2(near(foot, Qt::white, 6), qPrintable(kLabels[i] + " foot " + foot.name()));
        // Top and side faces in the bar's own colour, not darker.
        const QPointF sideMiddle = (b.side[0] + b.side[1] + b.side[2] + b.side[3]) / 4;
        QCOMPARE(image.pixelColor(sideMiddle.toPoint()), kColors[i]);
        const QPointF topMiddle = (b.top[0] + b.top[1] + b.top[2] + b.top[3]) / 4;
        QCOMPARE(image.pixelColor(topMiddle.toPoint()), kColors[i]);
        // Between two bars the background shows.
        if (i < 4) {
            const int gap = int((b.front.right() + l.bars[i + 1].front.left()) / 2);
            QCOMPARE(image.pixelColor(gap, int(b.front.bottom()) - 2), background);
        }
        // The mark on its light yellow ground, its arrow silver.
        QCOMPARE(image.pixelColor(int(b.mark.left()) + 2, int(b.mark.center().y())),
                 QColor(255, 255, 183));
        const QPoint arrow = b.arrow.center().toPoint();
        QVERIFY(image.pixelColor(arrow) == QColor(192, 192, 192) ||
                image.pixelColor(arrow - QPoint(1, 0)) == QColor(192, 192, 192));
        // A white category label under its bar.
        QCOMPARE(l.categories[i].text, kLabels[i]);
        QVERIFY2(pixelsNear(image, l.categories[i].box, Qt::white, 40) >= 10,
                 qPrintable(kLabels[i]));
    }
}

void TestChart::paperColoursLeaveTheChartOnScreenAlone()
{
    ResultsChart rc(computed(180, 80));
    const QImage before = painted(rc.chart);
    // As the sheet draws it: laid out for its box, white ground, black labels.
    const QSize paper(497, 377);
    const QImage printed = drawn(rc.chart, paperChartColours(), paper);
    printed.save("tst_chart_paper_497x377.png");
    const ChartLayout l = layoutChart(rc.chart.settings(), rc.chart.bars(), paper, QLocale());
    QCOMPARE(printed.pixelColor(1, 1), QColor(Qt::white));
    QVERIFY(pixelsNear(printed, l.categories[0].box, Qt::black, 40) >= 10);
    QVERIFY(pixelsNear(printed, l.categories[0].box, Qt::white, 0) > 0);
    // Nothing of the window's ground is left on paper: only anti-aliased letters come near it.
    const int ground =
        pixelsNear(printed, QRectF(QPointF(0, 0), QSizeF(paper)), QColor(77, 77, 57), 4);
    QVERIFY2(ground < 0.001 * paper.width() * paper.height(), qPrintable(QString::number(ground)));
    // The bars and marks keep their colours on paper.
    const BarGeometry &b = l.bars[1];
    QCOMPARE(printed.pixelColor(((b.side[0] + b.side[2]) / 2).toPoint()), kColors[1]);
    QCOMPARE(printed.pixelColor(int(b.mark.left()) + 2, int(b.mark.center().y())),
             QColor(255, 255, 183));
    // The chart on screen keeps its own colours and paints as before.
    QCOMPARE(rc.chart.settings().colours, (ChartColours{QColor(77, 77, 57), Qt::white}));
    QCOMPARE(painted(rc.chart), before);
    QCOMPARE(drawn(rc.chart, rc.chart.settings().colours), before);
}

void TestChart::wheel_data()
{
    QTest::addColumn<bool>("handled");
    QTest::newRow("Chart1MouseWheel keeps it: nothing behind the chart scrolls") << true;
    QTest::newRow("unhandled: the turn goes on behind the chart") << false;
}

void TestChart::wheel()
{
    QFETCH(bool, handled);
    ResultsChart rc(computed(170, 65));
    if (handled) {
        connect(
            &rc.chart, &TChart::mouseWheel, &rc.chart,
            [](Qt::KeyboardModifiers, int, const QPoint &, bool &h) { resultsChartMouseWheel(h); });
    }
    QList<int> deltas;
    connect(
        &rc.chart, &TChart::mouseWheel, &rc.chart,
        [&deltas](Qt::KeyboardModifiers, int delta, const QPoint &, bool &) { deltas << delta; });
    const QImage before = painted(rc.chart);
    const QPointF at(200, 150);
    for (int delta : {120, -360}) {
        QWheelEvent turn(at, rc.chart.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&rc.chart, &turn);
        // An ignored turn is one that Qt hands on to the widgets behind the chart.
        QCOMPARE(turn.isAccepted(), handled);
    }
    QCOMPARE(deltas, (QList<int>{120, -360}));
    QCOMPARE(rc.chart.bars(), resultsChartBars(computed(170, 65)));
    QCOMPARE(painted(rc.chart), before);
}

void TestChart::onePressGivesOneEmittedClick()
{
    QCOMPARE(MouseSynth::path(), MouseSynth::Path::QtEvents);
    QWidget window;
    window.resize(769, 566);
    ResultsChart rc(computed(170, 65));
    rc.chart.setParent(&window);
    rc.chart.setGeometry(360, 184, 409, 313);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QList<Qt::MouseButton> presses;
    QList<QPoint> where;
    int releases = 0;
    connect(&rc.chart, &TChart::mousePressed, &rc.chart,
            [&](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos) {
                presses << button;
                where << pos;
                QVERIFY(presses.size() <= 4); // stops a runaway repetition from looping forever
                resultsChartMouseDown(&rc.chart);
            });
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

    const QPoint at(120, 200);
    QCursor::setPos(rc.chart.mapToGlobal(at));
    QTest::mousePress(&rc.chart, Qt::RightButton, {}, at);
    QCOMPARE(presses, (QList<Qt::MouseButton>{Qt::RightButton, Qt::LeftButton}));
    QCOMPARE(where, (QList<QPoint>{at, at}));
    QCOMPARE(releases, 1);
    QTest::mouseRelease(&rc.chart, Qt::RightButton, {}, at);

    // The next press of the user emits again: the echo was consumed, not left pending.
    presses.clear();
    releases = 0;
    QTest::mousePress(&rc.chart, Qt::LeftButton, {}, at);
    QCOMPARE(presses, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton}));
    QCOMPARE(releases, 1);
    QCOMPARE(rc.chart.findChild<MouseSynth *>()->pendingEchoes(), 0);
}

void TestChart::noClickOnceThePointerLeft_data()
{
    // Where the pointer is by the time the press is handled; the press itself was on the chart.
    QTest::addColumn<QString>("pointer");
    QTest::newRow("on a command of the window") << "button";
    QTest::newRow("on another program's window") << "outside";
}

void TestChart::noClickOnceThePointerLeft()
{
    QFETCH(QString, pointer);
    QWidget window;
    window.resize(769, 566);
    window.move(0, 0);
    ResultsChart rc(computed(170, 65));
    rc.chart.setParent(&window);
    rc.chart.setGeometry(360, 184, 409, 313);
    QPushButton next(&window);
    next.setGeometry(10, 10, 80, 30);
    int clicked = 0;
    connect(&next, &QPushButton::clicked, &next, [&clicked] { ++clicked; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<Qt::MouseButton> presses;
    connect(&rc.chart, &TChart::mousePressed, &rc.chart,
            [&](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &) {
                presses << button;
                QVERIFY(presses.size() <= 4);
                resultsChartMouseDown(&rc.chart);
            });

    QCursor::setPos(pointer == "button" ? next.mapToGlobal(next.rect().center())
                                        : window.geometry().bottomRight() + QPoint(50, 50));
    const QPoint at(120, 200);
    QTest::mousePress(&rc.chart, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&rc.chart, Qt::LeftButton, {}, at);
    QCOMPARE(presses, QList<Qt::MouseButton>{Qt::LeftButton});
    QCOMPARE(clicked, 0);
    QCOMPARE(rc.chart.findChild<MouseSynth *>()->pendingEchoes(), 0);

    // Back over the chart, a press emits its click again.
    QCursor::setPos(rc.chart.mapToGlobal(at));
    presses.clear();
    QTest::mousePress(&rc.chart, Qt::LeftButton, {}, at);
    QCOMPARE(presses, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton}));
}

MENSOLIN_TEST_MAIN(TestChart)
#include "tst_chart.moc"
