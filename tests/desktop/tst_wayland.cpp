// The installed program on a Wayland session without X, on Qt's Wayland plugin: GNOME's
// compositor mutter, nested in the fixture's X server. Headless, mutter takes no input from XTest
// (that reaches only the X clients of its Xwayland, and not its own moves); nested, its window on
// the X server takes the keys and clicks sent there and hands them to its Wayland clients, and
// shows what they draw. The window opens, its keys work, the formula sheet opens as a transient
// of it (the protocol's own record: Qt's Wayland trace of the requests the program sends), a drag
// on the strip moves the window, and Quit ends the program with status 0.

#include "tests/support/TestMain.h"
#include "tests/support/X11Session.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr QRgb kStrip = qRgb(207, 182, 78);
const QRect kScreen(0, 0, 1024, 768); // the nested compositor's monitor, at the X server's origin

// The smallest rectangle holding the pixels where `test` holds.
template <class Test> QRect pixelsWhere(const QImage &image, const Test &test)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT
private:
    X11Session m_installed;
    QTemporaryDir m_runtime;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_compositor;
    std::unique_ptr<QProcess> m_program;
    const QString m_display =
        "mensolin-wayland-" + QString::number(QCoreApplication::applicationPid());

    QImage screen() const { return m_installed.screenshot(kScreen); }
    static QRect strips(const QImage &image)
    {
        return pixelsWhere(image, [&](int x, int y) { return image.pixel(x, y) == kStrip; });
    }
    void key(const QString &keysym) const
    {
        runTool("xdotool", {"key", keysym}, fixtureEnvironment(), 30000);
    }
    void click(const QPoint &at) const
    {
        runTool("xdotool",
                {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"},
                fixtureEnvironment(), 30000);
    }
    // The main window's result field of the body mass index, on the screen.
    QImage resultField(const QPoint &window) const
    {
        Tprogramform form;
        const QRect field = form.findChild<QWidget *>("EDITIMC")->geometry();
        return screen().copy(field.translated(window));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!fixtureDisplay().isEmpty(), "no X server from the xvfb fixture");
        QString error;
        QVERIFY2(m_installed.install(&error), qPrintable(error));
        QProcessEnvironment env = fixtureEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("XDG_CONFIG_HOME", m_config.path());
        env.insert("MUTTER_DEBUG_DUMMY_MODE_SPECS", "1024x768");
        m_compositor = std::make_unique<QProcess>();
        m_compositor->setProcessEnvironment(env);
        m_compositor->setProcessChannelMode(QProcess::SeparateChannels);
        m_compositor->setStandardOutputFile(QProcess::nullDevice());
        m_compositor->setStandardErrorFile(QProcess::nullDevice());
        // On a D-Bus session of its own, without Xwayland: the program has no X to fall back on.
        m_compositor->start("dbus-run-session", {"--", "mutter", "--nested", "--wayland",
                                                 "--no-x11", "--wayland-display=" + m_display});
        QVERIFY(m_compositor->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_runtime.filePath(m_display)), 20000);
    }
    void cleanupTestCase()
    {
        for (QProcess *process : {m_program.get(), m_compositor.get()})
            if (process)
                stopProcess(*process);
    }

    void waylandOnly()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            env.remove(name);
        env.insert("WAYLAND_DISPLAY", m_display);
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("WAYLAND_DEBUG", "client");
        const QString trace = m_runtime.filePath("wayland-trace");
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(env);
        m_program->setProcessChannelMode(QProcess::SeparateChannels);
        m_program->setStandardErrorFile(trace);
        m_program->start(m_installed.exe(), {});
        QVERIFY(m_program->waitForStarted());

        // The main window's strip, then the window under it.
        QTRY_COMPARE_WITH_TIMEOUT(strips(screen()).size(), QSize(769, 105), 20000);
        const QRect mainWindow(strips(screen()).topLeft(), QSize(769, 566));
        QVERIFY2(
            kScreen.contains(mainWindow),
            qPrintable(QString("main window at %1,%2").arg(mainWindow.x()).arg(mainWindow.y())));

        // The keys reach it once it has the focus: New clears the results, Compute fills them.
        click(mainWindow.topLeft() + QPoint(40, 540));
        const QImage computed = resultField(mainWindow.topLeft());
        key("ctrl+n");
        QTRY_VERIFY_WITH_TIMEOUT(resultField(mainWindow.topLeft()) != computed, 10000);
        const QImage cleared = resultField(mainWindow.topLeft());
        key("F9");
        QTRY_VERIFY_WITH_TIMEOUT(resultField(mainWindow.topLeft()) != cleared, 10000);

        // The formula sheet, a toplevel whose parent is the main window's. Where the strip colour
        // came or went is the sheet's strip; where mutter put it is printed.
        auto toplevels = [&] {
            QFile file(trace);
            file.open(QIODevice::ReadOnly);
            return QString::fromUtf8(file.readAll());
        };
        static const QRegularExpression made("get_toplevel\\(new id (xdg_toplevel@\\d+)\\)");
        const QString mainToplevel = made.match(toplevels()).captured(1);
        QVERIFY2(!mainToplevel.isEmpty(), "the main window made no toplevel");
        const QImage before = screen();
        key("F1");
        QRect sheet;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage after = screen();
                sheet = pixelsWhere(after, [&](int x, int y) {
                    return (after.pixel(x, y) == kStrip) != (before.pixel(x, y) == kStrip);
                });
                return sheet.width() == 722;
            }(),
            10000);
        qInfo("formula sheet at %d,%d, main window at %d,%d", sheet.x(), sheet.y(), mainWindow.x(),
              mainWindow.y());
        const QString parented = ".set_parent(" + mainToplevel + ")";
        QVERIFY2(toplevels().count(parented) == 1, qPrintable("no " + parented));
        key("Escape");
        QTRY_COMPARE_WITH_TIMEOUT(strips(screen()).size(), QSize(769, 105), 10000);

        // The strip moves the window, the compositor's move asked for by the program.
        const QPoint grip = mainWindow.topLeft() + QPoint(60, 50);
        const QPoint by(-100, 60);
        auto xdotool = [](const QStringList &arguments) {
            runTool("xdotool", arguments, fixtureEnvironment(), 30000);
        };
        xdotool(
            {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
        for (int i = 1; i <= 4; ++i) {
            const QPoint at = grip + by * i / 4;
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        }
        xdotool({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(strips(screen()).topLeft(), mainWindow.topLeft() + by, 10000);

        // Quit: Ctrl+Q, and Enter answers the question's default, Oui.
        key("ctrl+q");
        QTRY_VERIFY_WITH_TIMEOUT(screen() != before, 10000);
        key("Return");
        QVERIFY(m_program->waitForFinished(10000));
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
    }
};

MENSOLIN_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
