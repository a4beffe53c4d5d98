#pragma once
// The installed program started from its menu entry's command on the fixture's X server, bare or
// under the window manager the test's environment asks for (WindowManager.h), and what a user
// does to it there: its windows (xdotool, xwininfo, xprop), clicks, keys, screenshots and the
// page its Print command sends. The test process itself stays offscreen; only the program talks
// to the X server.

#include "tests/support/Installed.h"
#include "tests/support/PdfPage.h"
#include "tests/support/WindowManager.h"

#include "kit/ClickableImage.h"
#include "programme/Tprogramform.h"

#include <QImage>
#include <QRect>
#include <QThread>

#include <memory>

// Runs before main() builds the test's application.
[[maybe_unused]] static const bool g_offscreen = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

class X11Session {
public:
    // Installs the build tree into a private root; the program is the desktop entry's Exec.
    // Starts the window manager, if one is asked for.
    bool install(QString *error)
    {
        if (!m_windowManager.start(error))
            return false;
        const ToolRun run = installInto(m_root.path());
        const auto entry =
            readDesktopEntry(m_root.path() + "/usr/share/applications/" + kAppId + ".desktop");
        m_exe = m_root.path() + "/usr/bin/" + entry.value("Exec");
        *error = run.output;
        return run.exitCode == 0 && QFileInfo(m_exe).isExecutable();
    }
    QString exe() const { return m_exe; }
    // True when the program runs under a window manager.
    bool managed() const { return m_windowManager.running(); }

    QProcessEnvironment environment(double scale) const
    {
        QProcessEnvironment env = fixtureEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_SCALE_FACTOR", QString::number(scale));
        return env;
    }

    // Starts the program and waits for its main window; false if it never shows. Its output goes
    // to the test's, or with SeparateChannels to errors().
    bool start(double scale, const QProcessEnvironment &extra = {},
               QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels)
    {
        stop();
        QProcessEnvironment env = environment(scale);
        for (const QString &key : extra.keys())
            env.insert(key, extra.value(key));
        m_errors.clear();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(channels);
        m_process->start(m_exe, {});
        return m_process->waitForStarted() && waitForWindows(1);
    }
    void stop()
    {
        if (!m_process)
            return;
        stopProcess(*m_process);
        m_process.reset();
    }
    ~X11Session() { stop(); }
    QProcess *process() const { return m_process.get(); }
    // What the program wrote on its standard error so far, when started with SeparateChannels.
    QString errors() const
    {
        if (m_process && m_process->processChannelMode() == QProcess::SeparateChannels) {
            m_process->setReadChannel(QProcess::StandardError);
            // What the pipe holds now; a running program need not write more.
            while (m_process->waitForReadyRead(100))
                m_errors += QString::fromUtf8(m_process->readAllStandardError());
            m_errors += QString::fromUtf8(m_process->readAllStandardError());
        }
        return m_errors;
    }

    // The program's visible top-level windows, main window first.
    QStringList windows() const
    {
        QStringList ids;
        const QString output = tool("xdotool", {"search", "--onlyvisible", "--pid",
                                                QString::number(m_process->processId())});
        for (const QString &line : output.split('\n', Qt::SkipEmptyParts))
            if (line.toULongLong() > 0)
                ids << line;
        return ids;
    }
    bool waitForWindows(int count) const
    {
        for (int i = 0; i < 100; ++i) {
            if (m_process->state() != QProcess::Running)
                return count == 0;
            if (windows().size() == count)
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    // Outer geometry on the screen, from xwininfo.
    QRect geometry(const QString &window) const
    {
        const QString info = tool("xwininfo", {"-id", window});
        auto value = [&](const char *key) {
            const qsizetype at = info.indexOf(key);
            return at < 0 ? 0 : info.mid(at + qstrlen(key)).section('\n', 0, 0).trimmed().toInt();
        };
        return QRect(value("Absolute upper-left X:"), value("Absolute upper-left Y:"),
                     value("Width:"), value("Height:"));
    }
    // A control of the main window on the screen at that scale, from its place in the form.
    QRect controlOnScreen(const char *name, int scale) const
    {
        Tprogramform form;
        const auto *control = form.findChild<QWidget *>(name);
        if (!control)
            return {};
        const QRect window = geometry(windows().value(0));
        const QRect g = control->geometry();
        return QRect(window.topLeft() + g.topLeft() * scale, g.size() * scale);
    }
    // A property of a window as xprop prints it ("NAME(TYPE) = value"), or its "not found";
    // in the given xprop format if there is one ("32c": numbers, not xprop's picture of an icon).
    QString property(const QString &window, const QString &name, const QString &format = {}) const
    {
        QStringList arguments{"-len", "1000000", "-id", window};
        if (!format.isEmpty())
            arguments << "-f" << name << format;
        return tool("xprop", arguments << name).trimmed();
    }
    // Moves a window as its user could (under a window manager, by dragging it).
    void moveWindow(const QString &window, const QPoint &to) const
    {
        tool("xdotool",
             {"windowmove", "--sync", window, QString::number(to.x()), QString::number(to.y())});
    }
    void click(const QPoint &screen, int button = 1) const
    {
        // No --sync: it waits for a motion that never comes when the pointer is already there.
        // XTest events reach the server in order, so the click lands where the move put it.
        tool("xdotool", {"mousemove", QString::number(screen.x()), QString::number(screen.y()),
                         "click", QString::number(button)});
    }
    // The key goes to the given window after focusing it: no window manager may be there to
    // give it the focus.
    void key(const QString &window, const QString &keysym) const
    {
        tool("xdotool", {"windowfocus", "--sync", window});
        tool("xdotool", {"key", keysym});
    }
    // Text typed as keys into the given window's focused control.
    void type(const QString &window, const QString &text) const
    {
        tool("xdotool", {"windowfocus", "--sync", window});
        tool("xdotool", {"type", "--", text});
    }
    // The Print icon at that scale, "Oui" in the question, and the document that reaches the
    // print fixture's queue; empty when none does.
    QString print(int scale = 1) const
    {
        const QStringList before = pdfpage::jobs(pdfpage::fixtureJobsDir());
        click(controlOnScreen("Image11", scale).center());
        if (!waitForWindows(2))
            return {};
        key(windows().value(1), "Return");
        return pdfpage::waitForNewJob(pdfpage::fixtureJobsDir(), before, 400);
    }
    QImage screenshot(const QRect &area) const
    {
        // Through a file: the runner reads text. A failed grab leaves no picture of the last one.
        const QString file = m_root.filePath("screenshot.png");
        QFile::remove(file);
        // A compositor's rootless Xwayland keeps each window's pixels in the window alone: the
        // root window shows nothing. There the area comes from the program's window that holds
        // it, the newest first, as it lies on top.
        QString source = "root";
        QRect crop = area;
        if (qEnvironmentVariable("MENSOLIN_X_FIXTURE") == QLatin1String("mutter")) {
            const QStringList shown = windows();
            const QString root = tool("xwininfo", {"-root"}).section("Window id:", 1).trimmed();
            const QRect screen = geometry(root.section(' ', 0, 0));
            for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
                const QRect window = geometry(*it);
                if (window.contains(area)) {
                    source = *it;
                    // A window's grab holds the part of it on the screen only.
                    crop = area.translated(-window.intersected(screen).topLeft());
                    break;
                }
            }
        }
        tool("import", {"-window", source, "-crop",
                        QString("%1x%2+%3+%4")
                            .arg(crop.width())
                            .arg(crop.height())
                            .arg(crop.x())
                            .arg(crop.y()),
                        "png:" + file});
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

private:
    QString tool(const QString &program, const QStringList &arguments) const
    {
        return runTool(program, arguments, fixtureEnvironment(), 30000).output;
    }

    // Declared first: it outlives the program, which ends in the destructor.
    WindowManager m_windowManager;
    QTemporaryDir m_root;
    QString m_exe;
    std::unique_ptr<QProcess> m_process;
    mutable QString m_errors;
};
