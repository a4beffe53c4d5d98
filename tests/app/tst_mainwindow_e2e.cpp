// The real executable in the test X server, bare or under the window manager the environment
// asks for (tests/support/WindowManager.h): its main window's size and place, a few of its
// pixels, and quitting it by a right click on its background and Enter in the question.

#include "tests/support/Process.h"
#include "tests/support/TestMain.h"
#include "tests/support/WindowManager.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {
// The test process itself only reads pictures; the program under test gets the X server.
[[maybe_unused]] const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");

const QSize kScreen(1280, 1024);
const QSize kWindow(769, 566);

QColor rgb(int color) { return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff); }
} // namespace

class TestMainWindowE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void placeAndSize();
    void pixels_data();
    void pixels();
    void quitByRightClick();

private:
    QString run(const QString &program, const QStringList &args, int timeoutMs = 20000);
    QImage screenshot();
    // What the window manager, the X server and the program did, written when a case fails.
    void writeFailureLog();

    WindowManager m_windowManager;
    QProcessEnvironment m_env;
    QProcess m_app;
    QString m_window;
    QPoint m_origin;
    QImage m_shot;
};

QString TestMainWindowE2E::run(const QString &program, const QStringList &args, int timeoutMs)
{
    return toolOutput(program, args, m_env, timeoutMs);
}

namespace {
// A file kept in the test's folder for looking at, named after the run: the runs with and
// without a window manager share the folder and may run at the same time.
QString keptFile(const QString &ending)
{
    const QString manager = WindowManager::requested();
    return QDir::current().filePath("mainwindow_e2e" + (manager.isEmpty() ? "" : "_" + manager) +
                                    ending);
}
} // namespace

QImage TestMainWindowE2E::screenshot()
{
    const QString file = keptFile(".png");
    run("import", {"-window", "root", "png:" + file});
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

void TestMainWindowE2E::writeFailureLog()
{
    QString log =
        "== window manager: " +
        (WindowManager::requested().isEmpty() ? QString("none") : m_windowManager.output());
    m_app.waitForFinished(100);
    log +=
        "\n== program: " + QString(m_app.state() == QProcess::Running
                                       ? "running"
                                       : "ended with status " + QString::number(m_app.exitCode()));
    log += "\n" + QString::fromLocal8Bit(m_app.readAll());
    log += "\n== root window\n" + run("xprop", {"-root"}, 5000);
    log += "\n== window tree\n" + run("xwininfo", {"-root", "-tree"}, 5000);
    const QString pid = QString::number(m_app.processId());
    for (const QString &window :
         run("xdotool", {"search", "--pid", pid}, 5000).split('\n', Qt::SkipEmptyParts)) {
        log += "\n== program's window " + window + "\n" +
               run("xwininfo", {"-id", window, "-stats", "-wm"}, 5000) +
               run("xprop", {"-id", window}, 5000);
    }
    log += "\n== pointer\n" + run("xdotool", {"getmouselocation"}, 5000);
    log += "\n== focus\n" + run("xdotool", {"getwindowfocus"}, 5000);
    screenshot();
    QFile file(keptFile("-failure.log"));
    if (file.open(QIODevice::WriteOnly))
        file.write(log.toUtf8());
    qWarning().noquote() << log << "\n(the screen:" << keptFile(".png")
                         << ", this log:" << file.fileName() << ")";
}

void TestMainWindowE2E::cleanup()
{
    if (QTest::currentTestFailed())
        writeFailureLog();
}

void TestMainWindowE2E::initTestCase()
{
    // cleanup() does not follow initTestCase().
    const auto logFailure = qScopeGuard([this] {
        if (QTest::currentTestFailed())
            writeFailureLog();
    });
    QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
    m_env = fixtureEnvironment();
    m_env.remove("QT_QPA_PLATFORM");
    QString error;
    QVERIFY2(m_windowManager.start(&error), qPrintable(error));
    QCOMPARE(m_windowManager.running(), !WindowManager::requested().isEmpty());
    m_app.setProcessEnvironment(m_env);
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    m_app.start(qEnvironmentVariable("MENSOLIN_EXE"), {});
    QVERIFY(m_app.waitForStarted());
    const QString pid = QString::number(m_app.processId());
    // Polled rather than xdotool's --sync, which waits on for a program that has ended.
    const auto firstVisible = [&] {
        return run("xdotool", {"search", "--onlyvisible", "--pid", pid})
            .split('\n', Qt::SkipEmptyParts)
            .value(0);
    };
    QTRY_VERIFY_WITH_TIMEOUT(
        !(m_window = firstVisible()).isEmpty() || m_app.state() != QProcess::Running, 30000);
    QVERIFY2(!m_window.isEmpty(), "no visible window of the program");

    const QString info = run("xwininfo", {"-id", m_window});
    const auto field = [&](const char *name) {
        const QRegularExpression re(QString(name) + R"(:\s*(-?\d+))");
        return re.match(info).captured(1).toInt();
    };
    m_origin = QPoint(field("Absolute upper-left X"), field("Absolute upper-left Y"));
    QCOMPARE(QSize(field("Width"), field("Height")), kWindow);

    // Mapped is not yet painted: wait for the header strip's colour.
    QTRY_VERIFY_WITH_TIMEOUT(
        (m_shot = screenshot()).pixelColor(m_origin + QPoint(5, 5)) == rgb(5158607), 15000);
}

void TestMainWindowE2E::cleanupTestCase()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.kill();
        m_app.waitForFinished();
    }
}

void TestMainWindowE2E::placeAndSize()
{
    QCOMPARE(m_shot.size(), kScreen);
    const QPoint centred((kScreen.width() - kWindow.width()) / 2,
                         (kScreen.height() - kWindow.height()) / 2);
    QCOMPARE(m_origin, centred);
}

void TestMainWindowE2E::pixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("color");
    QTest::newRow("header strip, left") << QPoint(5, 5) << 5158607;
    QTest::newRow("header strip, beside the logo") << QPoint(700, 60) << 5158607;
    QTest::newRow("background, lower left") << QPoint(10, 540) << 3755341;
    QTest::newRow("background, lower right") << QPoint(740, 545) << 3755341;
    QTest::newRow("height spin field") << QPoint(248 + 80, 230 + 10) << 11794687;
    QTest::newRow("weight spin field") << QPoint(248 + 80, 255 + 10) << 11794687;
    QTest::newRow("surname field border") << QPoint(248, 127 + 9) << 8623776;
    QTest::newRow("result field border") << QPoint(248 + 50, 295) << 8623776;
    QTest::newRow("result field ground") << QPoint(248 + 102, 295 + 3) << 16777215;
}

void TestMainWindowE2E::pixels()
{
    QFETCH(QPoint, at);
    QFETCH(int, color);
    QCOMPARE(m_shot.pixelColor(m_origin + at), rgb(color));
}

void TestMainWindowE2E::quitByRightClick()
{
    const QPoint background = m_origin + QPoint(740, 545);
    // No --sync: it waits for a motion that never comes when the pointer is already there, as
    // it is in a second run on the same server. XTest events reach the server in order, so the
    // click lands where the move put it.
    run("xdotool", {"mousemove", QString::number(background.x()), QString::number(background.y()),
                    "click", "3"});
    // The question is a second visible window of the program.
    const QString pid = QString::number(m_app.processId());
    QStringList windows;
    QTRY_COMPARE_WITH_TIMEOUT((windows = run("xdotool", {"search", "--onlyvisible", "--pid", pid})
                                             .split('\n', Qt::SkipEmptyParts))
                                  .size(),
                              2, 10000);
    windows.removeAll(m_window);
    QCOMPARE(windows.size(), 1);
    // Without a window manager nobody hands the keyboard to the new box: give it its focus.
    run("xdotool", {"windowfocus", "--sync", windows.front()});
    screenshot();
    run("xdotool", {"key", "Return"});
    QVERIFY(m_app.waitForFinished(10000));
    QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_app.exitCode(), 0);
}

MENSOLIN_TEST_MAIN(TestMainWindowE2E)
#include "tst_mainwindow_e2e.moc"
