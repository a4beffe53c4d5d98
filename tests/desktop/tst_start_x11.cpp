// The installed program's start on the desktops people really run, on the fixture's X server:
// whatever the session bus and the accessibility bus do (answering, stopped, taking connections
// and never answering), the window is painted at once and the program works; scale settings Qt
// cannot use are ignored with a French line; the X display is taken over a Wayland display.

#include "tests/support/TestMain.h"
#include "tests/support/X11Session.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace {

constexpr QRgb kStrip = qRgb(207, 182, 78);

// A session bus for the program: a private dbus-daemon, with or without the accessibility bus
// launcher, either of which can be stopped (SIGSTOP, as a debugger or a hung machine stops
// them); or a socket that takes every connection and never says a word. Everything it started is
// continued and ended with it.
class Buses {
public:
    enum Kind { Answering, LauncherStopped, AccessibilityBusStopped, SessionNeverAnswers };

    bool start(Kind kind, QString *error)
    {
        const QProcessEnvironment fixture = fixtureEnvironment();
        if (kind == SessionNeverAnswers) {
            const QString socket = m_dir.filePath("bus");
            m_address = "unix:path=" + socket;
            m_session = started(MENSOLIN_PYTHON,
                                {"-c",
                                 "import socket, sys\n"
                                 "s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]);"
                                 " s.listen(64)\n"
                                 "held = []\n"
                                 "while True: held.append(s.accept())\n",
                                 socket},
                                fixture);
            for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i)
                QThread::msleep(50);
            return QFileInfo::exists(socket) || (*error = "the silent bus did not start", false);
        }
        m_session = started("dbus-daemon", {"--session", "--nofork", "--print-address=1"}, fixture);
        if (!m_session->waitForReadyRead(10000))
            return (*error = "dbus-daemon gave no address", false);
        m_address = QString::fromLatin1(m_session->readLine().trimmed());
        QProcessEnvironment env = fixture;
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        m_launcher = started("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"}, env);
        // Ready once it has written the accessibility bus's address on the root window.
        for (int i = 0; i < 100 && !rootAddress().contains("unix:"); ++i)
            QThread::msleep(100);
        if (!rootAddress().contains("unix:"))
            return (*error = "at-spi-bus-launcher wrote no AT_SPI_BUS", false);
        const QString daemon =
            runTool("pgrep", {"-P", QString::number(m_launcher->processId()), "dbus-daemon"})
                .output.trimmed();
        if (daemon.toInt() <= 0)
            return (*error = "no accessibility bus under the launcher", false);
        if (kind == LauncherStopped)
            m_stopped = pid_t(m_launcher->processId());
        else if (kind == AccessibilityBusStopped)
            m_stopped = pid_t(daemon.toInt());
        if (m_stopped)
            ::kill(m_stopped, SIGSTOP);
        return true;
    }
    QString address() const { return m_address; }

    ~Buses()
    {
        if (m_stopped)
            ::kill(m_stopped, SIGCONT);
        for (QProcess *process : {m_launcher.get(), m_session.get()})
            if (process)
                stopProcess(*process);
        if (m_launcher)
            runTool("xprop", {"-root", "-remove", "AT_SPI_BUS"}, fixtureEnvironment(), 10000);
    }

private:
    static QString rootAddress()
    {
        return runTool("xprop", {"-root", "AT_SPI_BUS"}, fixtureEnvironment(), 10000).output;
    }
    static std::unique_ptr<QProcess> started(const QString &program, const QStringList &arguments,
                                             const QProcessEnvironment &env)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, arguments);
        process->waitForStarted();
        return process;
    }

    QTemporaryDir m_dir;
    QString m_address;
    std::unique_ptr<QProcess> m_session;
    std::unique_ptr<QProcess> m_launcher;
    pid_t m_stopped = 0;
};

} // namespace

class TestStartX11 : public QObject {
    Q_OBJECT
private:
    X11Session m_session;

    // The main window's area on the screen.
    QRect mainWindow() const { return m_session.geometry(m_session.windows().value(0)); }
    bool stripPainted() const
    {
        const QImage corner =
            m_session.screenshot(QRect(mainWindow().topLeft() + QPoint(4, 4), QSize(1, 1)));
        return !corner.isNull() && corner.pixel(0, 0) == kStrip;
    }
    QImage resultField() const
    {
        return m_session.screenshot(m_session.controlOnScreen("EDITIMC", 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString error;
        QVERIFY2(m_session.install(&error), qPrintable(error));
    }
    void cleanup() { m_session.stop(); }

    void buses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("both buses answering") << int(Buses::Answering) << QString();
        QTest::newRow("accessibility bus launcher stopped")
            << int(Buses::LauncherStopped)
            << "mensolin : le lanceur du bus d'accessibilité (org.a11y.Bus) ne répond pas";
        QTest::newRow("accessibility bus stopped")
            << int(Buses::AccessibilityBusStopped)
            << "mensolin : le bus d'accessibilité ne répond pas";
        QTest::newRow("session bus taking connections, never answering")
            << int(Buses::SessionNeverAnswers)
            << "mensolin : le bus de session D-Bus ne répond pas";
    }
    // The window shows painted long before Qt's first wait on a bus would end (25 s), and the
    // program works: New clears the results, Compute fills them again (for New's 150 cm and
    // 50 kg), Ctrl+Q and Enter quit with status 0. How long the paint took is printed.
    void buses()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        Buses buses;
        QString error;
        QVERIFY2(buses.start(Buses::Kind(kind), &error), qPrintable(error));
        QProcessEnvironment env;
        env.insert("DBUS_SESSION_BUS_ADDRESS", buses.address());
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(m_session.start(1, env, QProcess::SeparateChannels), "no window in 10 s");
        QTRY_VERIFY_WITH_TIMEOUT(stripPainted(), 10000);
        qInfo("window painted after %lld ms", clock.elapsed());
        if (message.isEmpty())
            QVERIFY2(!m_session.errors().contains("ne répond pas"), qPrintable(m_session.errors()));
        else
            QVERIFY2(m_session.errors().contains(message), qPrintable(m_session.errors()));

        const QString main = m_session.windows().value(0);
        const QImage computed = resultField();
        m_session.key(main, "ctrl+n");
        QTRY_VERIFY_WITH_TIMEOUT(resultField() != computed, 10000);
        const QImage cleared = resultField();
        m_session.key(main, "F9");
        QTRY_VERIFY_WITH_TIMEOUT(resultField() != cleared, 10000);
        m_session.key(main, "ctrl+q");
        QVERIFY2(m_session.waitForWindows(2), "the Quit question did not open");
        m_session.key(m_session.windows().value(1), "Return");
        QVERIFY(m_session.process()->waitForFinished(10000));
        QCOMPARE(m_session.process()->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_session.process()->exitCode(), 0);
    }

    void scaleSettings_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<QSize>("size");
        const QSize design(769, 566);
        for (const char *value : {"0", "-1", "100", "abc"})
            QTest::addRow("QT_SCALE_FACTOR %s", value)
                << "QT_SCALE_FACTOR" << value << true << design;
        QTest::newRow("QT_SCALE_FACTOR 0.5") << "QT_SCALE_FACTOR"
                                             << "0.5" << false << design / 2;
        QTest::newRow("QT_SCALE_FACTOR 2") << "QT_SCALE_FACTOR"
                                           << "2" << false << design * 2;
        QTest::newRow("QT_SCREEN_SCALE_FACTORS 0") << "QT_SCREEN_SCALE_FACTORS"
                                                   << "0" << true << design;
        QTest::newRow("QT_SCREEN_SCALE_FACTORS screen=2") << "QT_SCREEN_SCALE_FACTORS"
                                                          << "screen=2" << false << design * 2;
        QTest::newRow("QT_SCALE_FACTOR_ROUNDING_POLICY unknown")
            << "QT_SCALE_FACTOR_ROUNDING_POLICY"
            << "Sideways" << true << design;
    }
    // A setting Qt cannot use: one French line and scale 1; a usable one as Qt takes it.
    void scaleSettings()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(bool, ignored);
        QFETCH(QSize, size);
        QProcessEnvironment env;
        env.insert(variable, value);
        QVERIFY2(m_session.start(1, env, QProcess::SeparateChannels), "no window in 10 s");
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow().size(), size, 10000);
        const QStringList lines =
            m_session.errors().split('\n', Qt::SkipEmptyParts).filter("échelle");
        if (ignored) {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].startsWith("mensolin : ") &&
                         lines[0].contains("« " + value + " » ignoré (" + variable),
                     qPrintable(lines[0]));
        } else {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        }
    }

    // A Wayland display beside the X display, as in a GNOME session with Xwayland: the program
    // runs on X (its window is an X window), not on the Wayland display Qt would take.
    void xDisplayOverWayland()
    {
        QTemporaryDir runtime;
        QProcessEnvironment env;
        env.insert("QT_QPA_PLATFORM", "");
        env.insert("WAYLAND_DISPLAY", "wayland-mensolin");
        env.insert("XDG_SESSION_TYPE", "wayland");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        QVERIFY2(m_session.start(1, env, QProcess::SeparateChannels),
                 qPrintable("no X window: " + m_session.errors()));
        QCOMPARE(mainWindow().size(), QSize(769, 566));
    }
};

MENSOLIN_TEST_MAIN(TestStartX11)
#include "tst_start_x11.moc"
