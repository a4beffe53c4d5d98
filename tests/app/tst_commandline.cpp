// The real executable's command line, its start where no display can be opened, and the display
// lost while it runs: what it writes, on which stream, and its exit status. None but the last
// needs a display, which is a private X server of its own.

#include "tests/support/TestMain.h"

#include "tests/support/Process.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>

using Environment = QMap<QString, QString>;

namespace {
// The program with no display in its environment, plus `changes` (an empty value unsets).
ToolRun runProgram(const QStringList &arguments, const Environment &changes = {},
                   const QString &program = qEnvironmentVariable("MENSOLIN_EXE"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    env.remove("QT_PLUGIN_PATH");
    return runTool(program, arguments, env, 20000, QProcess::SeparateChannels);
}

// A copy of the program in `dir` whose Qt has no plugins at all, whichever this machine has: its
// qt.conf sends Qt to an empty plugin folder.
QString programWithoutPlugins(const QTemporaryDir &dir)
{
    const QString program = dir.filePath("mensolin");
    QFile conf(dir.filePath("qt.conf"));
    if (!QFile::copy(qEnvironmentVariable("MENSOLIN_EXE"), program) ||
        !QDir(dir.path()).mkdir("no-plugins") || !conf.open(QIODevice::WriteOnly))
        return QString();
    conf.write("[Paths]\nPlugins = " + QFile::encodeName(dir.filePath("no-plugins")) + '\n');
    return program;
}
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // the start of the standard output
        QTest::addColumn<QString>("err"); // a part of the standard error, or nothing there
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "MENSOLIN 1.0\n"
                                   << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Utilisation : mensolin [OPTION]\n"
                                << "";
        // The value "offscreen" must be consumed along with -platform; taken by itself it would be
        // an unexpected argument and give status 2.
        QTest::newRow("Qt's option and its value before --version")
            << QStringList{"-platform", "offscreen", "--version"} << 0 << "MENSOLIN 1.0\n"
            << "";
        QTest::newRow("Qt's flag with two dashes before --help")
            << QStringList{"--reverse", "--help"} << 0 << "Utilisation"
            << "";
        QTest::newRow("misspelt option") << QStringList{"--versoin"} << 2 << ""
                                         << "mensolin : option inconnue « --versoin »";
        QTest::newRow("short option") << QStringList{"-v"} << 2 << ""
                                      << "option inconnue « -v »";
        // The message has to name --aide, not the valid -reverse before it.
        QTest::newRow("unknown option after a good one")
            << QStringList{"-reverse", "--aide"} << 2 << ""
            << "option inconnue « --aide »";
        QTest::newRow("value glued to an option Qt reads apart")
            << QStringList{"-platform=xcb"} << 2 << ""
            << "option inconnue « -platform=xcb »";
        QTest::newRow("Qt's option without its value")
            << QStringList{"-display"} << 2 << ""
            << "valeur manquante pour l'option « -display »";
        QTest::newRow("a file name") << QStringList{"patients.csv"} << 2 << ""
                                     << "argument inattendu « patients.csv »";
    }
    // Answered before any display is looked for: none is there.
    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const ToolRun run = runProgram(arguments);
        QCOMPARE(run.exitCode, status);
        // An empty expectation is compared exactly, since startsWith("") holds for any string and
        // would let stray output pass.
        if (out.isEmpty())
            QCOMPARE(run.output, QString());
        else
            QVERIFY2(run.output.startsWith(out), qPrintable(run.output));
        // Likewise contains("") is always true, so a row expecting no error text needs the exact
        // comparison.
        if (err.isEmpty()) {
            QCOMPARE(run.errors, QString());
        } else {
            QVERIFY2(run.errors.contains(err), qPrintable(run.errors));
            QVERIFY2(run.errors.contains("Essayez « mensolin --help »"), qPrintable(run.errors));
        }
    }

    void noDisplay_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("noPlugins"); // run as if Qt had no platform plugin installed
        QTest::newRow("DISPLAY unset")
            << Environment{} << "la variable DISPLAY n'est pas définie" << false;
        QTest::newRow("Wayland session without Qt's Wayland plugin")
            << Environment{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}}
            << "le module d'affichage « wayland » de Qt n'est pas installé" << true;
        QTest::newRow("X server that does not answer")
            << Environment{{"DISPLAY", ":9731"}}
            << "impossible de se connecter à l'affichage « :9731 »" << false;
        QTest::newRow("Qt's platform warnings switched off")
            << Environment{{"QT_LOGGING_RULES", "qt.qpa.*=false"}}
            << "la variable DISPLAY n'est pas définie" << false;
    }
    // A French message naming the problem and status 1: no abort (and so no core dump), none of
    // Qt's English advice.
    void noDisplay()
    {
        QFETCH(Environment, environment);
        QFETCH(QString, problem);
        QFETCH(bool, noPlugins);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program =
            noPlugins ? programWithoutPlugins(dir) : qEnvironmentVariable("MENSOLIN_EXE");
        QVERIFY(!program.isEmpty());
        const ToolRun run = runProgram({}, environment, program);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.startsWith("mensolin : "), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
        for (const char *english : {"This application failed", "Reinstalling", "plugin"})
            QVERIFY2(!run.errors.contains(english), qPrintable(run.errors));
        QCOMPARE(run.output, QString());
    }

    // The X server dies under the running program: the same kind of French message, status 1,
    // and not Qt's English.
    void displayLost()
    {
        // Declared before stopServer, so it is destroyed after it and the directory still exists
        // when the stop command runs.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString xvfb = qEnvironmentVariable("MENSOLIN_SCRIPTS") + "/xvfb.sh";
        QCOMPARE(runTool(xvfb, {"start", dir.path()}).exitCode, 0);
        // A failed check returns from the function at once; the guard stops the server on those
        // paths too.
        const auto stopServer = qScopeGuard([&] { runTool(xvfb, {"stop", dir.path()}); });
        QFile displayFile(dir.filePath("display")), pidFile(dir.filePath("pid"));
        QVERIFY(displayFile.open(QIODevice::ReadOnly) && pidFile.open(QIODevice::ReadOnly));
        const QString display = QString::fromLatin1(displayFile.readAll().trimmed());
        const pid_t server = pid_t(pidFile.readAll().trimmed().toInt());
        // toInt gives 0 for text that is not a number, and kill with 0 signals the test's own
        // process group, so this check must come before the kill.
        QVERIFY(server > 0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            env.remove(name);
        env.insert("DISPLAY", display);
        // Being declared after stopServer, it is destroyed first: a program still running after a
        // failed check is killed before the server is stopped.
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(qEnvironmentVariable("MENSOLIN_EXE"), QStringList());
        QVERIFY(program.waitForStarted());
        QProcessEnvironment onServer = QProcessEnvironment::systemEnvironment();
        onServer.insert("DISPLAY", display);
        const QString pid = QString::number(program.processId());
        // Waits for a visible window of this process; killing the server sooner could exercise a
        // failed start instead of a lost connection.
        QTRY_VERIFY_WITH_TIMEOUT(
            !runTool("xdotool", {"search", "--onlyvisible", "--pid", pid}, onServer, 10000)
                 .output.trimmed()
                 .isEmpty(),
            20000);
        // SIGKILL cannot be caught, so the server gets no chance to shut down in an orderly way.
        QCOMPARE(::kill(server, SIGKILL), 0);

        QVERIFY(program.waitForFinished(20000));
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // Checked before the exit code, which means nothing if the process crashed.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(err.contains("mensolin : la connexion à l'affichage a été perdue.\n"),
                 qPrintable(err));
        QVERIFY2(!err.contains("X11"), qPrintable(err));
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), QString());
    }
};

MENSOLIN_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
