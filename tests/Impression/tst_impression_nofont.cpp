// With no face to draw with (an empty font configuration: FONTCONFIG_FILE names an empty file),
// every text would be boxes and a sheet would reach paper or a PDF file without a word on it.
// The program says so at start-up, once, naming the face and its package; Print then refuses
// for the same reason, offers no PDF, and neither a job nor a file appears.

#include "Impression/TQuickReportImage.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/Program.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {
const char *const kMissing =
    "La police « Liberation Sans » est introuvable : les textes ne peuvent être ni affichés ni "
    "imprimés. Installez le paquet fonts-liberation2 (sudo apt install fonts-liberation2), puis "
    "relancez le programme.";
}

class TestImpressionNoFont : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<PrivateCups> m_cups;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The configuration the test runs with, not a fault of this machine's.
        QVERIFY(!qEnvironmentVariable("FONTCONFIG_FILE").isEmpty());
        QVERIFY(!QFontDatabase::families().contains("Liberation Sans"));
        qputenv("HOME", QFile::encodeName(m_tmp.filePath("home")));
        QVERIFY(QDir().mkpath(m_tmp.filePath("home/Documents")));
        m_cups = std::make_unique<PrivateCups>(m_tmp.filePath("cups"));
        QVERIFY(m_cups->start());
    }

    void cleanupTestCase() { m_cups.reset(); }

    void saidAtStartUpAndPrintRefused()
    {
        {
            BoxAnswerer atStart;
            atStart.expect("ErrorDisplay", "OK");
            program::start();
            QTRY_VERIFY(atStart.allAnswered());
            QVERIFY2(atStart.unexpected().isEmpty(), qPrintable(atStart.unexpected().join("; ")));
            QCOMPARE(atStart.seen().size(), 1);
            QCOMPARE(atStart.seen().first().text, QString::fromUtf8(kMissing));
        }

        Tprogramform *main = program::windows().programform;
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TQuickReportImage *sheet = program::windows().QuickReportImage();
        int chosen = 0;
        sheet->setPdfPathChooser([&](const QString &) {
            ++chosen;
            return m_tmp.filePath("saved.pdf");
        });
        QList<TQuickRep::PrintOutcome> outcomes;
        connect(sheet, &TQuickRep::printFinished, this,
                [&](TQuickRep::PrintOutcome outcome) { outcomes << outcome; });
        BoxAnswerer answers;
        answers.expect("Confirmation", "Oui");
        answers.expect("ErrorDisplay", "OK");
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          main->Image11->geometry().center());
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QStringList seen;
        for (const auto &box : answers.seen())
            seen << box.text;
        QVERIFY2(answers.allAnswered(), qPrintable(seen.join("; ")));
        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(answers.seen().last().text, QString::fromUtf8(kMissing));
        QCOMPARE(outcomes, QList<TQuickRep::PrintOutcome>{TQuickRep::PrintOutcome::Refused});
        QCOMPARE(chosen, 0);
        // A job would have been made by now; this pause is the point of the check.
        QTest::qWait(500);
        QCOMPARE(m_cups->jobCount(), 0);
        QCOMPARE(toolOutput("lpstat", {"-W", "all", "-o"}), QString());
        QVERIFY(!QFile::exists(m_tmp.filePath("saved.pdf")));
        QCOMPARE(QDir(m_tmp.filePath("home/Documents"))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }
};

MENSOLIN_TEST_MAIN(TestImpressionNoFont)
#include "tst_impression_nofont.moc"
