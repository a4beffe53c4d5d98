#pragma once
// External programs run from a test with their output, and the X server the xvfb fixture started.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1;
    QString output; // stdout and stderr merged, as a user reads them
};

inline ToolRun runTool(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                       int timeoutMs = 300000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted()) {
        run.output = program + ": " + process.errorString();
        return run;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = program + ": timed out\n";
    }
    run.output += QString::fromUtf8(process.readAll());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// The xvfb fixture's display name, or empty when the fixture has not started.
inline QString fixtureDisplay()
{
    QFile file(qEnvironmentVariable("MENSOLIN_TESTENV") + "/xvfb/display");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed())
                                          : QString();
}

// This process's environment with the fixture's display, for the X tools and the program.
inline QProcessEnvironment fixtureEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", fixtureDisplay());
    return env;
}
