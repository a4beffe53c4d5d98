// The main window's mouse on a real X server, pressed by xdotool as a user would: the chart's
// emitted click comes back once and is recognised, nothing repeats, and it is not emitted once
// the pointer has left the chart while the program was busy; a held spin button stops repeating
// when a box or a menu takes its release.

#include "calc/BodyMeasurement.h"
#include "core/ResultsChartModel.h"
#include "kit/TChart.h"
#include "kit/MouseSynth.h"
#include "programme/ResultsChart.h"
#include "programme/Tprogramform.h"
#include "tests/support/Process.h"
#include "tests/support/TestMain.h"
#include "tests/support/ReferenceRows.h"

#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Runs before main() builds the application: this test talks to the fixture's X server.
const bool kOnFixtureDisplay = [] {
    if (const QString display = fixtureDisplay(); !display.isEmpty())
        qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}();

// A press of the user, as X delivers it.
void userClick(const char *button) { QCOMPARE(runTool("xdotool", {"click", button}).exitCode, 0); }

// xdotool run to the end; the program reads none of the X events meanwhile, as when it is busy.
bool xdotool(const QStringList &arguments) { return runTool("xdotool", arguments).exitCode == 0; }

QStringList globalPos(const QWidget *w, const QPoint &at)
{
    const QPoint g = w->mapToGlobal(at);
    return {QString::number(g.x()), QString::number(g.y())};
}

// The main window as start-up shows it, active, with the pointer on `over`.
std::unique_ptr<Tprogramform> shownForm()
{
    auto form = std::make_unique<Tprogramform>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

} // namespace

class TestChartX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onePressGivesOneEmittedClick_data();
    void onePressGivesOneEmittedClick();
    void noClickOnceThePointerLeft_data();
    void noClickOnceThePointerLeft();
    void heldSpinButtonLetsGo_data();
    void heldSpinButtonLetsGo();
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
    QCOMPARE(MouseSynth::path(), MouseSynth::Path::XTest);

    TChart chart;
    chart.setWindowFlag(Qt::FramelessWindowHint);
    chart.setGeometry(100, 100, 409, 313);
    setupResultsChart(&chart);
    chart.setBars(resultsChartBars(BodyMeasurement{}));
    MouseSynth *synth = nullptr;
    QList<Qt::MouseButton> presses;
    // The clicks still owed back after each press's handler: the one the user's press emitted,
    // then none once it came back.
    QList<int> owed;
    connect(&chart, &TChart::mousePressed, &chart,
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &) {
                presses << b;
                resultsChartMouseDown(&chart);
                synth = chart.findChild<MouseSynth *>();
                owed << synth->pendingEchoes();
            });
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QCursor::setPos(chart.mapToGlobal(QPoint(200, 150)));
    QTRY_COMPARE(QCursor::pos(), chart.mapToGlobal(QPoint(200, 150)));

    userClick(button.toLatin1().constData());
    QTRY_COMPARE(presses, (QList<Qt::MouseButton>{pressed, Qt::LeftButton}));
    // The echo was taken and emitted nothing more: nothing is on its way that could repeat.
    QCOMPARE(owed, (QList<int>{1, 0}));
    QCOMPARE(synth->pendingEchoes(), 0);
}

void TestChartX11::noClickOnceThePointerLeft_data()
{
    QTest::addColumn<bool>("moved");
    QTest::newRow("the pointer stays on the chart: one emitted click") << false;
    QTest::newRow("the pointer moved onto Nouveau meanwhile: none") << true;
}

void TestChartX11::noClickOnceThePointerLeft()
{
    QFETCH(bool, moved);
    QVERIFY(kOnFixtureDisplay);
    std::unique_ptr<Tprogramform> form = shownForm();
    QVERIFY(form);
    QList<Qt::MouseButton> presses;
    // The clicks still owed back after each press's handler (connected before this one).
    QList<int> owed;
    connect(form->Chart1, &TChart::mousePressed, form.get(),
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &) {
                presses << b;
                owed << form->Chart1->findChild<MouseSynth *>()->pendingEchoes();
            });
    const QPoint onChart(200, 150);
    QCursor::setPos(form->Chart1->mapToGlobal(onChart));
    QTRY_COMPARE(QCursor::pos(), form->Chart1->mapToGlobal(onChart));

    // The press, then the pointer onto "Nouveau", before the program reads either.
    QVERIFY(xdotool({"click", "1"}));
    if (moved)
        QVERIFY(xdotool(QStringList{"mousemove"} +
                        globalPos(form->Image5, form->Image5->rect().center())));
    // The user's press has been handled when the first entry comes; whether it emitted a
    // click is what it left owed. Emitted, the click comes back and is taken; not emitted,
    // nothing can come, and nothing landed on Nouveau (the fields below are not cleared).
    QTRY_VERIFY(!presses.isEmpty());
    if (moved) {
        QCOMPARE(presses, QList<Qt::MouseButton>{Qt::LeftButton});
        QCOMPARE(owed, QList<int>{0});
    } else {
        QTRY_COMPARE(presses, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton}));
        QCOMPARE(owed, (QList<int>{1, 0}));
    }
    QCOMPARE(form->EditNOM->text(), QStringLiteral("CORPOREL"));
    QCOMPARE(form->EditPRENOM->text(), QStringLiteral("Alvenir"));
    QCOMPARE(form->EditNAISSANCE->text(), QStringLiteral("17/08/1972"));
    QCOMPARE(form->EDITIMC->text(), reference::results170x65[reference::Imc]);
    QCOMPARE(form->EDITMOSTELLER->text(), reference::results170x65[reference::Mosteller]);
    QCOMPARE(form->Chart1->findChild<MouseSynth *>()->pendingEchoes(), 0);
}

void TestChartX11::heldSpinButtonLetsGo_data()
{
    // What takes the release: what opens while the weight's up button is held.
    QTest::addColumn<QStringList>("opening");
    QTest::newRow("the Menu key: the Quit question, answered Non") << QStringList{"key", "Menu"};
    QTest::newRow("a right click: the edit menu, closed") << QStringList{"click", "3"};
}

void TestChartX11::heldSpinButtonLetsGo()
{
    QFETCH(QStringList, opening);
    QVERIFY(kOnFixtureDisplay);
    std::unique_ptr<Tprogramform> form = shownForm();
    QVERIFY(form);
    TFlatSpinEditInteger *spin = form->EDITPOIDS;
    auto *up = spin->findChild<QAbstractButton *>("UpButton");
    QVERIFY(up);
    QCOMPARE(spin->value(), 65);
    QVERIFY(xdotool(QStringList{"mousemove"} + globalPos(up, up->rect().center())));
    QTRY_VERIFY(up->underMouse());
    QVERIFY(xdotool({"mousedown", "1"}));
    QTRY_VERIFY(spin->value() >= 67);

    // While the box or the menu is up the program runs its loop inside it: the release and
    // the answer are given from there.
    bool answered = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, form.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if ((!box || !box->isVisible()) && (!menu || !menu->isVisible()))
            return;
        answer.stop();
        QVERIFY(xdotool({"mouseup", "1"}));
        if (box)
            box->findChild<QPushButton *>("Non")->click();
        else
            menu->close();
        answered = true;
    });
    answer.start(20);
    QVERIFY(xdotool(opening));
    QTRY_VERIFY(answered);
    QTRY_VERIFY(!QApplication::activeModalWidget() && !QApplication::activePopupWidget());
    QVERIFY(form->isVisible());
    QVERIFY(!up->isDown());
    const int stopped = spin->value();
    QVERIFY(stopped < 200);
    // Twenty repeats' worth of time: the weight stays where it stopped.
    QTest::qWait(2000);
    QCOMPARE(spin->value(), stopped);
    QCOMPARE(spin->text(), QString::number(stopped));
}

MENSOLIN_TEST_MAIN(TestChartX11)
#include "tst_chart_x11.moc"
