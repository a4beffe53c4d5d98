#pragma once
// A real window manager (Debian's openbox) on the fixture's X server, for the runs of the
// end-to-end tests that a user's desktop gives: MENSOLIN_WINDOW_MANAGER=openbox in the test's
// environment (a second ctest entry of the same test) starts it for the test's lifetime; without
// it the server stays bare. The tests hold the X server's resource lock, so no other test sees it.
// MENSOLIN_WINDOW_MANAGER=mutter is GNOME's compositor, which its fixture runs (scripts/mutter.sh)
// with the Xwayland the test's X server is.

#include "tests/support/Process.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class WindowManager {
public:
    // The window manager that the environment asks for, empty for none.
    static QString requested() { return qEnvironmentVariable("MENSOLIN_WINDOW_MANAGER"); }

    // Starts the requested window manager and waits until it manages the screen; true at once
    // when none is requested.
    bool start(QString *error)
    {
        const QString name = requested();
        if (name.isEmpty())
            return true;
        if (name == QLatin1String("mutter")) {
            m_compositor = true;
            return running() || (*error = "mutter does not manage the screen", false);
        }
        if (name != QLatin1String("openbox")) {
            *error = "unknown window manager " + name;
            return false;
        }
        // A window manager that ran before on this server left its announcement on the root
        // window; read as this one's, it would let the program map its window before this one
        // took the screen, and the window would never show.
        runTool("xprop", {"-root", "-remove", "_NET_SUPPORTING_WM_CHECK"}, fixtureEnvironment(),
                10000);
        QProcessEnvironment env = fixtureEnvironment();
        // The machine's own settings stay out: openbox's defaults from /etc/xdg.
        env.insert("XDG_CONFIG_HOME", m_home.path());
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start("openbox", {"--sm-disable"});
        if (!m_process->waitForStarted()) {
            *error = "openbox: " + m_process->errorString();
            return false;
        }
        for (int i = 0; i < 100; ++i) {
            if (running())
                return true;
            if (m_process->state() != QProcess::Running)
                break;
            QThread::msleep(100);
        }
        *error = "openbox does not manage the screen: " + output();
        return false;
    }
    // True while a window manager announces itself on the root window (EWMH).
    bool running() const
    {
        if (!m_compositor && (!m_process || m_process->state() != QProcess::Running))
            return false;
        return runTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, fixtureEnvironment(), 10000)
            .output.contains("window id");
    }
    // What the window manager has written so far, for a failure's log.
    QString output() const
    {
        if (m_process)
            m_output += QString::fromLocal8Bit(m_process->readAll());
        return m_output;
    }
    void stop()
    {
        if (!m_process)
            return;
        stopProcess(*m_process);
        m_process.reset();
    }
    ~WindowManager() { stop(); }

private:
    bool m_compositor = false; // the fixture's, not this one's to start or stop
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_process;
    mutable QString m_output;
};
