// The chart's emitted click on a real X server: a user's press reaches Chart1MouseDown, the
// click it emits through XTest comes back once and is recognised, and nothing repeats.

#include "MesureCorporelle.h"
#include "ResultsChartModel.h"
#include "TChart.h"
#include "TMouseSynth.h"
#include "TestMain.h"
#include "programme/ResultsChart.h"
#include "support/Process.h"

#include <QCursor>
#include <QProcess>
#include <QTest>

namespace {

// Runs before main() builds the application: this test talks to the fixture's X server.
const bool kOnFixtureDisplay = [] {
    if (const QString display = fixtureDisplay(); !display.isEmpty())
        qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}();

// A press of the user, as X delivers it.
void userClick(const char *button) { QCOMPARE(QProcess::execute("xdotool", {"click", button}), 0); }

} // namespace

class TestChartX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onePressGivesOneEmittedClick_data();
    void onePressGivesOneEmittedClick();
};

void TestChartX11::onePressGivesOneEmittedClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::MouseButton>("pressed");
    QTest::newRow("right press") << "3" << Qt::RightButton;
    QTest::newRow("left press") << "1" << Qt::LeftButton;
    QTest::newRow("middle press") << "2" << Qt::MiddleButton;
}

void TestChartX11::onePressGivesOneEmittedClick()
{
    QFETCH(QString, button);
    QFETCH(Qt::MouseButton, pressed);
    QVERIFY(kOnFixtureDisplay);
    QCOMPARE(TMouseSynth::path(), TMouseSynth::Path::XTest);

    TChart chart;
    chart.setWindowFlag(Qt::FramelessWindowHint);
    chart.setGeometry(100, 100, 409, 313);
    SetupResultsChart(&chart);
    chart.setBars(ResultsChartBars(MesureCorporelle{}));
    QList<Qt::MouseButton> presses;
    connect(&chart, &TChart::mousePressed, &chart,
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &) {
                presses << b;
                ResultsChartMouseDown(&chart);
            });
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QCursor::setPos(chart.mapToGlobal(QPoint(200, 150)));
    QTRY_COMPARE(QCursor::pos(), chart.mapToGlobal(QPoint(200, 150)));

    userClick(button.toLatin1().constData());
    QTRY_COMPARE(presses, (QList<Qt::MouseButton>{pressed, Qt::LeftButton}));
    // Give a repetition every chance to show before saying there is none.
    QTest::qWait(300);
    QCOMPARE(presses.size(), 2);
    QCOMPARE(chart.findChild<TMouseSynth *>()->pendingEchoes(), 0);
}

MENSOLIN_TEST_MAIN(TestChartX11)
#include "tst_chart_x11.moc"
