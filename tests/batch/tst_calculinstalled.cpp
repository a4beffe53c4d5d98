// The computing core as another program gets it: installed into a private root, then a small
// program built against it through its CMake package and through pkg-config, and run.

#include "tests/support/Installed.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/TestMain.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {
// A sanitized build installs an instrumented library; its consumers link the run-time too.
#ifdef MENSOLIN_SANITIZED
const QStringList kSanitizerFlags{"-fsanitize=address,undefined"};
#else
const QStringList kSanitizerFlags;
#endif
} // namespace

class TestCalculInstalled : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;
    QTemporaryDir m_work;
    QString m_usr;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(m_work.isValid());
        const ToolRun run = installInto(m_root.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        m_usr = m_root.path() + "/usr";
    }

    void commandBesideTheProgram()
    {
        const QString command = m_usr + "/bin/mensolin-calcul";
        QVERIFY(QFileInfo(command).isExecutable());
        const ToolRun run = runTool(command, {"150", "50"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output,
                 QString::fromUtf8("taille;poids;imc;boyd;dubois;gehan;haycock;mosteller;erreur\n"
                                   "150;50;" REFERENCE_150X50 ";\n"));
        // The command needs no Qt at all.
        const ToolRun dynamic = runTool("readelf", {"--dynamic", command});
        QCOMPARE(dynamic.exitCode, 0);
        QVERIFY2(!dynamic.output.contains("libQt"), qPrintable(dynamic.output));
    }

    void cmakePackage()
    {
        const QString build = m_work.filePath("cmake");
        // Built as the build was, for the same processor (its toolchain file when it cross-builds).
        QStringList arguments{"-S",
                              MENSOLIN_SOURCE_DIR "/tests/batch/consumer",
                              "-B",
                              build,
                              "-G",
                              "Ninja",
                              "-DCMAKE_PREFIX_PATH=" + m_usr,
                              "-DCMAKE_CXX_COMPILER=" MENSOLIN_CXX_COMPILER,
                              "-DCMAKE_CXX_FLAGS=" + kSanitizerFlags.join(' ')};
        if (!QString(MENSOLIN_TOOLCHAIN_FILE).isEmpty())
            arguments << "-DCMAKE_TOOLCHAIN_FILE=" MENSOLIN_TOOLCHAIN_FILE;
        const ToolRun configure = runTool("cmake", arguments);
        QVERIFY2(configure.exitCode == 0, qPrintable(configure.output));
        const ToolRun compile = runTool("cmake", {"--build", build});
        QVERIFY2(compile.exitCode == 0, qPrintable(compile.output));
        const ToolRun run = runTool(build + "/consumer", {"30", "1"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, QString::fromUtf8("11,1111111111111 0,0912870929175277\n"));
    }

    void pkgConfig()
    {
        QString pcDir;
        QDirIterator it(m_usr, {"mensolin-calcul.pc"}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            pcDir = QFileInfo(it.next()).absolutePath();
        QVERIFY(!pcDir.isEmpty());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PKG_CONFIG_PATH", pcDir);
        env.remove("PKG_CONFIG_SYSROOT_DIR");
        const ToolRun flags =
            runTool(MENSOLIN_PKG_CONFIG, {"--cflags", "--libs", "mensolin-calcul"}, env);
        QVERIFY2(flags.exitCode == 0, qPrintable(flags.output));
        QVERIFY2(flags.output.contains(m_usr), qPrintable(flags.output));
        const QString program = m_work.filePath("pc-consumer");
        QStringList arguments{
            "-std=c++20", MENSOLIN_SOURCE_DIR "/tests/batch/consumer/consumer.cpp", "-o", program};
        arguments += kSanitizerFlags;
        arguments += flags.output.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        const ToolRun compile = runTool(MENSOLIN_CXX_COMPILER, arguments);
        QVERIFY2(compile.exitCode == 0, qPrintable(compile.output));
        const ToolRun run = runTool(program, {"250", "200"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output, QString::fromUtf8("32 3,72677996249965\n"));
    }
};

MENSOLIN_TEST_MAIN(TestCalculInstalled)
#include "tst_calculinstalled.moc"
