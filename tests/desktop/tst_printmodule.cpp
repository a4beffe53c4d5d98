// The printing module as a program finds it at its first print: in lib/<arch>/mensolin/ beside
// the program's bin/, whatever folder the two are in. A program whose module is missing, is not a
// library or is another library says so in French when it prints, and does not crash.
//
// The test copies itself into a private tree laid out that way and runs the copy with
// kOpenPrinter, which opens the default printer once and prints what came of it.

#include "tests/support/Installed.h"

#include "app/Startup.h"
#include "kit/TApplication.h"
#include "printer/PrinterError.h"
#include "printer/ReportPrinter.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr char kOpenPrinter[] = "--open-default-printer";

int probeDefaultPrinter(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    try {
        std::puts(openDefaultPrinter() ? "a default printer" : "no default printer");
    } catch (const PrinterError &error) {
        std::puts(error.what());
    }
    return 0;
}

// What the dynamic loader says when it refuses the library at `path`, in this process's locale;
// empty when it loads.
QString loaderRefusal(const QString &path)
{
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
        dlclose(handle);
        return QString();
    }
    return QString::fromLocal8Bit(dlerror());
}

} // namespace

// How the program is expected to take the module: it prints, or it says why the module cannot
// be loaded: no such file, the loader's own reason, or no entry point of ours.
enum class Refusal { None, NoSuchFile, Loader, NoEntryPoint };
Q_DECLARE_METATYPE(Refusal)

class TestPrintModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void foundBesideTheProgram_data()
    {
        QTest::addColumn<QString>("module"); // copied to lib/<arch>/mensolin/; empty: none there
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("the build's module")
            << MENSOLIN_BUILD_DIR "/" + libDir() + "/mensolin/libmensolin_printing.so"
            << Refusal::None;
        QTest::newRow("no module") << QString() << Refusal::NoSuchFile;
        QTest::newRow("not a library") << MENSOLIN_SOURCE_DIR "/README.md" << Refusal::Loader;
        QTest::newRow("another library") << MENSOLIN_OTHER_LIBRARY << Refusal::NoEntryPoint;
    }
    void foundBesideTheProgram()
    {
        QFETCH(QString, module);
        QFETCH(Refusal, refusal);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        const QString moduleDir = tree.path() + '/' + libDir() + "/mensolin";
        QVERIFY(QDir(tree.path()).mkpath("bin") && QDir().mkpath(moduleDir));
        const QString program = tree.path() + "/bin/tst_printmodule";
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        if (!module.isEmpty())
            QVERIFY(QFile::copy(module, moduleDir + "/libmensolin_printing.so"));
        // No printing system: the module, once loaded, finds no default printer.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("CUPS_SERVER", tree.path() + "/no-scheduler");
        env.remove("PRINTER");
        env.remove("LPDEST");
        const ToolRun run = runTool(program, {kOpenPrinter}, env, 60000);
        QCOMPARE(run.exitCode, 0);
        // Its last line; Qt's warnings on the way come before.
        const QString said = run.output.trimmed().section('\n', -1);
        if (refusal == Refusal::None) {
            QCOMPARE(said, "no default printer");
            return;
        }
        // The loader's words are in the language of the user's locale, the same here as in the
        // program: the reason is compared by its cause, taken in this process.
        const QString copied = moduleDir + "/libmensolin_printing.so";
        QString reason;
        switch (refusal) {
        case Refusal::NoSuchFile:
            reason = QString::fromLocal8Bit(std::strerror(ENOENT));
            break;
        case Refusal::Loader:
            reason = loaderRefusal(copied);
            QVERIFY(!reason.isEmpty());
            break;
        case Refusal::NoEntryPoint:
            reason = "n'a pas de point d'entrée MensolinOpenDefaultPrinter";
            break;
        case Refusal::None:
            break;
        }
        QVERIFY2(said.startsWith("Le module d'impression ne peut pas être chargé (") &&
                     said.endsWith(')') && said.contains(copied) && said.contains(reason),
                 qPrintable(said));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kOpenPrinter) == 0)
        return probeDefaultPrinter(argc, argv);
    TApplication app(argc, argv);
    prepareApplication(app);
    TestPrintModule test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printmodule.moc"
