// Every input of the fuzzers' checked-in corpora, replayed in every build (also without clang):
// the integer conversion, the edit mask and the formula markup keep their properties on each
// one, so an input that once broke something stays a regression case.

#include "fuzz/FuzzProperties.h"
#include "tests/support/CoreTestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestFuzzCorpus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void corpusInput_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        for (const QString target : {"strtoint", "editmask", "symbruns"}) {
            const QDir dir(QStringLiteral(MENSOLIN_FUZZ_CORPUS "/") + target);
            const QStringList files = dir.entryList(QDir::Files, QDir::Name);
            // An empty or missing corpus would make this test pass on nothing.
            QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
            for (const QString &f : files)
                QTest::newRow(qPrintable(target + "/" + f)) << target << dir.filePath(f);
        }
    }

    void corpusInput()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const QString broken = target == "strtoint"   ? fuzzprops::checkStrToInt(data)
                               : target == "editmask" ? fuzzprops::checkEditMask(data)
                                                      : fuzzprops::checkSymbRuns(data);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
};

MENSOLIN_CORE_TEST_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
