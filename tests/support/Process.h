#pragma once
// External programs run from a test to their end with their output, or ended when the test is
// done with them (the one place that waits for them, and kills them when they hang), and the X
// server the xvfb fixture started.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1; // -1 when it did not start, crashed or was killed for taking too long
    QString output;    // stdout and stderr merged, as a user reads them; stdout alone when apart
    QString errors;    // stderr, when apart
};

// `channels`: MergedChannels, or SeparateChannels to read stdout apart from the errors (then
// why the run failed goes with the errors too).
inline ToolRun runTool(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                       int timeoutMs = 300000,
                       QProcess::ProcessChannelMode channels = QProcess::MergedChannels)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(channels);
    process.start(program, arguments);
    ToolRun run;
    QString &failure = channels == QProcess::SeparateChannels ? run.errors : run.output;
    if (!process.waitForStarted()) {
        failure = program + ": " + process.errorString();
        return run;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        failure = program + ": timed out\n";
    }
    run.output += QString::fromUtf8(process.readAllStandardOutput());
    if (channels == QProcess::SeparateChannels)
        run.errors += QString::fromUtf8(process.readAllStandardError());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// Ends a program the test started and left running: asked first, as a session's end asks, and
// killed when it has not ended within five seconds.
inline void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

// A tool's standard output alone, empty when it fails.
inline QString toolOutput(const QString &program, const QStringList &arguments,
                          const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                          int timeoutMs = 60000)
{
    const ToolRun run = runTool(program, arguments, env, timeoutMs, QProcess::SeparateChannels);
    return run.exitCode == 0 ? run.output : QString();
}

// A line the X server's fixture wrote (display, xauthority...), or empty when it has not
// started: the xvfb fixture's, or the one MENSOLIN_X_FIXTURE names (another pair's "xvfb2"...,
// tests/CMakeLists.txt; "mutter": GNOME's compositor with its Xwayland, scripts/mutter.sh).
inline QString fixtureFact(const QString &name)
{
    const QString fixture = qEnvironmentVariable("MENSOLIN_X_FIXTURE", "xvfb");
    QFile file(qEnvironmentVariable("MENSOLIN_TESTENV") + "/" + fixture + "/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().trimmed())
                                          : QString();
}

// The fixture's X display name, or empty when the fixture has not started.
inline QString fixtureDisplay() { return fixtureFact("display"); }

// This process's environment with the fixture's display (and the cookie it asks for), for the X
// tools and the program.
inline QProcessEnvironment fixtureEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", fixtureDisplay());
    if (const QString cookie = fixtureFact("xauthority"); !cookie.isEmpty())
        env.insert("XAUTHORITY", cookie);
    return env;
}
