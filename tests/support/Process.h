#pragma once
// External programs run from a test to their end with their output, or ended when the test is
// done with them (the one place that waits for them, and kills them when they hang), and the X
// server the xvfb fixture started.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

struct ToolRun {
    int exitCode = -1; // -1 when it did not start, crashed or was killed for taking too long
    QString output;    // stdout and stderr merged, as a user reads them; stdout alone when apart
    QString errors;    // stderr, when apart
    QByteArray outputBytes; // the program's own bytes behind `output` (none of the runner's words)
    QByteArray errorBytes;  // and behind `errors`
};

// What a run feeds the program, where its output goes and the limits it runs under.
struct ToolOptions {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    int timeoutMs = 300000;
    // MergedChannels, or SeparateChannels to read stdout apart from the errors (then why the run
    // failed goes with the errors too).
    QProcess::ProcessChannelMode channels = QProcess::MergedChannels;
    QByteArray input; // on its standard input, which then closes
    // Written again and again after `input` while the program runs, a minute at most: a line
    // that never ends, for a program that must give up reading it.
    QByteArray endlessInput;
    rlim_t addressSpace = 0; // RLIMIT_AS in bytes, none when 0
    rlim_t fileSize = 0;     // RLIMIT_FSIZE in bytes, none when 0; a write past it fails (EFBIG)
    QString outputFile;      // its standard output written there instead of read
};

inline ToolRun runTool(const QString &program, const QStringList &arguments,
                       const ToolOptions &options)
{
    QProcess process;
    process.setProcessEnvironment(options.env);
    process.setProcessChannelMode(options.channels);
    if (!options.outputFile.isEmpty())
        process.setStandardOutputFile(options.outputFile);
    if (options.addressSpace > 0 || options.fileSize > 0)
        process.setChildProcessModifier([space = options.addressSpace, size = options.fileSize] {
            if (space > 0) {
                const rlimit limit{space, space};
                setrlimit(RLIMIT_AS, &limit);
            }
            if (size > 0) {
                signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing the program
                const rlimit limit{size, size};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
    process.start(program, arguments);
    ToolRun run;
    const bool apart = options.channels == QProcess::SeparateChannels;
    QString &failure = apart ? run.errors : run.output;
    if (!process.waitForStarted()) {
        failure = program + ": " + process.errorString();
        return run;
    }
    process.write(options.input);
    if (!options.endlessInput.isEmpty()) {
        QElapsedTimer writing;
        writing.start();
        while (process.state() == QProcess::Running && writing.elapsed() < 60000) {
            process.write(options.endlessInput);
            process.waitForBytesWritten(1000);
        }
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(options.timeoutMs)) {
        process.kill();
        process.waitForFinished();
        failure = program + ": timed out\n";
    }
    run.outputBytes = process.readAllStandardOutput();
    run.output += QString::fromUtf8(run.outputBytes);
    if (apart) {
        run.errorBytes = process.readAllStandardError();
        run.errors += QString::fromUtf8(run.errorBytes);
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

inline ToolRun runTool(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                       int timeoutMs = 300000,
                       QProcess::ProcessChannelMode channels = QProcess::MergedChannels)
{
    ToolOptions options;
    options.env = env;
    options.timeoutMs = timeoutMs;
    options.channels = channels;
    return runTool(program, arguments, options);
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
