// The result sheet printed through a private CUPS scheduler whose default queue keeps Qt's PDF:
// the job's name, one A4 page carrying the snapshot's texts (whole, however long) and bars, and
// a refused job, which offers the PDF instead. What the page looks like is checked without a
// printer, in tst_impression_sheet.

#include "Impression/TQuickReportImage.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/PdfPage.h"
#include "tests/support/Process.h"
#include "tests/support/ReferenceRows.h"
#include "tests/support/SheetSnapshot.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QUrl>

using pdfpage::Word;

namespace {

struct Job {
    int id = 0;
    QString pdf;
};

QString cupsDir() { return qEnvironmentVariable("MENSOLIN_TESTENV") + "/cups"; }

QStringList jobFiles() { return pdfpage::jobs(pdfpage::fixtureJobsDir()); }

} // namespace

class TestImpressionPrint : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    TQuickReportImage m_sheet;
    Job m_sample;
    QVector<Word> m_sampleWords;
    PrintSnapshot m_snapshot;

    // Prints the sheet and waits for the scheduler to hand the document to the queue's backend.
    bool print(const PrintSnapshot &snapshot, Job &job)
    {
        const QStringList before = jobFiles();
        m_sheet.Print(snapshot);
        const QString pdf = pdfpage::waitForNewJob(pdfpage::fixtureJobsDir(), before, 400);
        if (pdf.isEmpty())
            return false;
        job.id = QFileInfo(pdf).baseName().toInt();
        job.pdf = pdf;
        return true;
    }

    // One of the job's attributes as the scheduler records it, "(none)" when it records none.
    QString jobAttribute(int id, const QString &name) const
    {
        const QString uri =
            "ipp://" + QUrl::toPercentEncoding(cupsDir() + "/sock") + "/printers/MensolinPDF";
        const QString out = toolOutput("ipptool", {"-tv", "-d", QStringLiteral("job_id=%1").arg(id),
                                                   uri, m_tmp.filePath("get-job.test")});
        if (!out.contains("status-code = successful-ok"))
            return "(no answer: " + out + ")";
        const QRegularExpression re("^\\s*" + QRegularExpression::escape(name) +
                                        " \\([^)]*\\) = (.*)$",
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(out);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QFile test(m_tmp.filePath("get-job.test"));
        QVERIFY(test.open(QIODevice::WriteOnly));
        test.write("{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
                   " ATTR charset attributes-charset utf-8\n"
                   " ATTR naturalLanguage attributes-natural-language en\n"
                   " ATTR uri printer-uri $uri\n ATTR integer job-id $job_id\n"
                   " ATTR name requesting-user-name $user\n"
                   " ATTR keyword requested-attributes all\n}\n");
        test.close();

        // Qt finds the private scheduler's default queue through CUPS_SERVER alone.
        QVERIFY(!qEnvironmentVariable("CUPS_SERVER").isEmpty());
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        QVERIFY(!info.isNull());
        QCOMPARE(info.printerName(), QStringLiteral("MensolinPDF"));

        m_snapshot = sheetSnapshot("CORPOREL", "Alvenir", "17/08/1972", "20/12/2026", 170, 65);
        QVERIFY(print(m_snapshot, m_sample));
        m_sampleWords = pdfpage::words(m_sample.pdf);
        QVERIFY(!m_sampleWords.isEmpty());
    }

    // Named after the report, with its leading blank and its ç; the document under the same
    // name, not that of some file.
    void schedulerRecordsTheJob_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("name") << "job-name"
                              << " Aperçu avant impression";
        QTest::newRow("paper") << "media"
                               << "A4";
        QTest::newRow("one side") << "sides"
                                  << "one-sided";
        QTest::newRow("one copy, as assumed") << "copies"
                                              << "(none)";
        QTest::newRow("format") << "document-format-supplied"
                                << "application/pdf";
        QTest::newRow("no file name") << "document-name-supplied"
                                      << " Aperçu avant impression";
    }
    void schedulerRecordsTheJob()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, recorded);
        QCOMPARE(jobAttribute(m_sample.id, attribute), recorded);
    }

    void onePrintIsOneA4PortraitPage()
    {
        QCOMPARE(pdfpage::pageCount(m_sample.pdf), 1);
        const QSizeF page = pdfpage::pageSizeMm(m_sample.pdf);
        QVERIFY2(qAbs(page.width() - 210) < 0.5 && qAbs(page.height() - 297) < 0.5,
                 qPrintable(QString("page %1 x %2 mm").arg(page.width()).arg(page.height())));
    }

    void pageCarriesTheSnapshot()
    {
        for (const char *text : {"CORPOREL", "Alvenir", "17/08/1972", "20/12/2026", "Taille 170 cm",
                                 "Poids corporel 65 kg"})
            QVERIFY2(pdfpage::find(m_sampleWords, text).size() == 1, text);
        QCOMPARE(pdfpage::find(m_sampleWords, "Calcul de la surface corporelle").size(), 1);
        // The results whole, as the window shows them, each once beside its caption.
        for (const QString &text : reference::results170x65) {
            const QVector<QRectF> found = pdfpage::find(m_sampleWords, text);
            QVERIFY2(found.size() == 1 && found.first().left() > 100, qPrintable(text));
        }
        const QStringList chart =
            pdfpage::wordsIn(m_sampleWords, QRectF(45.72, 93.34, 131.50, 99.75));
        QCOMPARE(chart.count("1,76"), 2);
        QCOMPARE(chart.count("1,75"), 3);
        QVERIFY2(chart.contains("MOSTELLER"), qPrintable(chart.join(' ')));
    }

    void longSurnamePrintsWhole()
    {
        Job job;
        QVERIFY(print(sheetSnapshot("DE LA ROCHEFOUCAULD-LIANCOURT", "Marie Louise Anne Josephine",
                                    "17/08/1972", "20/12/2026", 3, 200),
                      job));
        const QVector<Word> words = pdfpage::words(job.pdf);
        for (const char *text : {"DE LA ROCHEFOUCAULD-LIANCOURT", "Marie Louise Anne Josephine",
                                 "222222,222222222", "0,961033243313523"})
            QVERIFY2(pdfpage::find(words, text).size() == 1, text);
        // Not the first word alone on a line of its own.
        QCOMPARE(pdfpage::wordsIn(words, QRectF(45, 53.5, 135, 6)),
                 QStringList({"Nom", "DE", "LA", "ROCHEFOUCAULD-LIANCOURT"}));
    }

    // A refusal is a print that did not happen, like every other: the one question says why,
    // with the scheduler's own reason in brackets, and offers the PDF.
    void refusedJobOffersThePdf()
    {
        QCOMPARE(runTool("cupsreject", {"MensolinPDF"}).exitCode, 0);
        const QStringList before = jobFiles();
        BoxAnswerer answers;
        answers.expect("Confirmation", "Non");
        m_sheet.Print(m_snapshot);
        runTool("cupsaccept", {"MensolinPDF"});
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QVERIFY(answers.allAnswered());
        const QString shown = answers.seen().last().text;
        QVERIFY2(
            shown.startsWith("L'imprimante « MensolinPDF » a refusé le travail d'impression ("),
            qPrintable(shown));
        QVERIFY2(shown.endsWith("). La fiche n'a pas été imprimée. Enregistrer la fiche au format "
                                "PDF ?") &&
                     !shown.contains("()"),
                 qPrintable(shown));
        QTest::qWait(500);
        QCOMPARE(jobFiles(), before);
    }
};

MENSOLIN_TEST_MAIN(TestImpressionPrint)
#include "tst_impression_print.moc"
