// Start-up as the program runs it: the main window built and shown, the three other windows
// built at their first use, once each and through the one path the commands take, and the
// credits' fading cycle counted from start-up whenever the about window is built; the platform
// chosen from the environment and the arguments.

#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "app/PlatformChoice.h"
#include "app/Startup.h"
#include "kit/TApplication.h"
#include "formules/TFormuleForm.h"
#include "programme/Tprogramform.h"
#include "tests/support/FaderTestSupport.h"
#include "tests/support/TestMain.h"

#include <QTimer>
#include <QWindow>

using State = TTextFader::State;

namespace {

constexpr qint64 kTurn = 24 * 30 + 1250;

// The program's windows that exist, by name.
QStringList programWindows()
{
    const QStringList program{"FormuleForm", "ProposForm", "QuickReportImage", "Tprogramform"};
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (program.contains(w->objectName()))
            names << w->objectName();
    names.sort();
    return names;
}

// Clicks a command icon of the main window; `whileShown` runs inside the modal window it opens,
// once it is shown, and closes it.
void runCommand(Tprogramform *main, QWidget *icon, const std::function<void(TForm *)> &whileShown)
{
    bool ran = false;
    QTimer::singleShot(0, main, [&] {
        auto *shown = qobject_cast<TForm *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        whileShown(shown);
        shown->Close();
        ran = true;
    });
    QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
    QVERIFY(ran);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    FakeClock m_clock;
    Windows *m_windows = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        m_windows = &createWindows(*application());
        m_windows->creditsStart().setClock(m_clock.clock());
        application()->showMainForm();
        QVERIFY(QTest::qWaitForWindowExposed(m_windows->programform));
        QTRY_VERIFY(m_windows->creditsStart().started());
    }

    // Runs first (Qt Test keeps the declared order, and alone it is first too): nothing but the
    // main window exists until something asks for another.
    void startUpBuildsTheMainWindowOnly()
    {
        QCOMPARE(programWindows(), QStringList{"Tprogramform"});
        QCOMPARE(application()->mainForm(), m_windows->programform);
    }

    // The About command builds the window long after start-up: the line it shows is the one
    // the cycle stands at, counted from start-up (mid-fade from the second line to the third).
    void aboutWindowBuiltLateShowsTheCycleFromStartUp()
    {
        m_clock.now = 2 * kTurn + 12 * 30;
        State shown;
        TForm *opened = nullptr;
        runCommand(m_windows->programform, m_windows->programform->Image7, [&](TForm *window) {
            opened = window;
            shown = window->findChild<TTextFader *>("TextFader1")->shownState();
        });
        QCOMPARE(shown, (State{1, 2, 52, false}));
        QCOMPARE(opened, m_windows->ProposForm());
        QCOMPARE(opened->windowHandle()->transientParent(), m_windows->programform->windowHandle());
        QCOMPARE(opened->findChild<QWidget *>("AsUrlLabel3")->accessibleName(),
                 QStringLiteral("Site Web de l'auteur : %1"));

        // Opened again, the same window, the cycle still where the clock says.
        m_clock.now = 5 * kTurn + 1000;
        runCommand(m_windows->programform, m_windows->programform->Image7, [&](TForm *window) {
            QCOMPARE(window, opened);
            shown = window->findChild<TTextFader *>("TextFader1")->shownState();
        });
        QCOMPARE(shown, (State{4, 5, 100, true}));
    }

    void formulaSheetBuiltOnceByItsCommand()
    {
        TForm *opened = nullptr;
        runCommand(m_windows->programform, m_windows->programform->Image2,
                   [&](TForm *window) { opened = window; });
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), QStringLiteral("FormuleForm"));
        QCOMPARE(opened, m_windows->FormuleForm());
        QCOMPARE(opened->accessibleName(), QStringLiteral("Formules de surface corporelle"));
        QCOMPARE(opened->windowHandle()->transientParent(), m_windows->programform->windowHandle());
    }

    void platformChoice_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("chosen"); // empty: Qt's own choice
        const QByteArrayList none{"mensolin"};
        QTest::newRow("X display and Wayland display: X")
            << none << QByteArray() << QByteArray(":0") << QByteArray("wayland-0")
            << QByteArray("xcb");
        QTest::newRow("X display alone: X")
            << none << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("Wayland without X: Wayland")
            << none << QByteArray() << QByteArray() << QByteArray("wayland-0")
            << QByteArray("wayland");
        QTest::newRow("QT_QPA_PLATFORM chosen by the user")
            << none << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0")
            << QByteArray();
        QTest::newRow("QT_QPA_PLATFORM set empty, as unset")
            << none << QByteArray("") << QByteArray(":0") << QByteArray() << QByteArray("xcb");
        QTest::newRow("-platform chosen by the user")
            << QByteArrayList{"mensolin", "-platform", "wayland"} << QByteArray()
            << QByteArray(":0") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("--platform chosen by the user")
            << QByteArrayList{"mensolin", "--platform", "wayland"} << QByteArray()
            << QByteArray(":0") << QByteArray() << QByteArray();
        QTest::newRow("no display at all: Qt's own, which says so")
            << none << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }
    void platformChoice()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, chosen);
        std::vector<char *> argv;
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        auto value = [](const QByteArray &v) { return v.isNull() ? nullptr : v.constData(); };
        const char *choice =
            PlatformChoice::choose(int(argv.size()), argv.data(), value(qpaPlatform),
                                   value(display), value(waylandDisplay));
        QCOMPARE(QByteArray(choice), chosen);
    }

    // Whoever asks first builds the window; later asks get the same one.
    void everyWindowExistsOnce()
    {
        QCOMPARE(m_windows->QuickReportImage(), m_windows->QuickReportImage());
        QCOMPARE(m_windows->ProposForm(), m_windows->ProposForm());
        QCOMPARE(m_windows->FormuleForm(), m_windows->FormuleForm());
        QCOMPARE(programWindows(),
                 (QStringList{"FormuleForm", "ProposForm", "QuickReportImage", "Tprogramform"}));
    }
};

MENSOLIN_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
