// A print with no default printer - no queue at all, no scheduler running, or queues of which
// none is the default - reaches no paper; the sheet says so and offers the same page as a PDF
// file. The file's path comes through the sheet's path chooser, answered here in place of Qt's
// save dialog.

#include "Impression/TQuickReportImage.h"
#include "kit/TApplication.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfPage.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/SheetSnapshot.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each value is a state that breakPrinting() sets up. answer() runs its rows in all three; the
// other tests need only NoQueue, since what they check does not depend on why the default is
// missing.
enum class NoDefault { NoQueue, SchedulerStopped, QueueNotDefault };

// What the main window hands the sheet, with result texts short enough to print whole in
// their boxes: this test reads the page back, not how long texts fit.
PrintSnapshot patient()
{
    PrintSnapshot s =
        sheetSnapshot("DE LA FONTAINE", "Jean Marie", "17/08/1972", "20/12/2026", 170, 65);
    // These replace the results that came with the snapshot: for 170 cm and 65 kg the index is 65
    // / 1.70² = 22.4913..., cut here to 22,49. answer() looks for the same six strings in the
    // saved page, so the two lists change together.
    s.values.imc = "22,49";
    s.values.boyd = "1,76";
    s.values.dubois = "1,77";
    s.values.gehan = "1,79";
    s.values.haycock = "1,78";
    s.values.mosteller = "1,75";
    return s;
}

QStringList filesIn(const QString &dir)
{
    // Hidden and system entries are listed too, so a temporary copy left beside the PDF shows up
    // in the comparisons. A folder that does not exist gives an empty list.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Lets the enum travel in a QVariant, which is how addColumn and QFETCH carry it. The macro has to
// stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(NoDefault)

class TestImpressionNoPrinter : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    // Works in a folder under m_tmp, so it has to go first: cleanupTestCase() drops it, and
    // members are destroyed in reverse order of declaration anyway.
    std::unique_ptr<PrivateCups> m_cups;
    // The reference for the saved PDF, taken once in initTestCase() while there was a default
    // printer. It only compares equal to a picture made from the same patient() and with the same
    // 100.
    QImage m_printedPage;

    QString home() const { return m_tmp.filePath("home"); }

    // Brings the scheduler to the wanted state, then has Qt itself confirm it. A QVERIFY that
    // fails in here returns from this helper only, not from the test that called it.
    void breakPrinting(NoDefault how)
    {
        switch (how) {
        case NoDefault::NoQueue:
            QVERIFY(m_cups->start("empty"));
            break;
        case NoDefault::SchedulerStopped:
            // The same start() gives initTestCase() its default printer, so here it is the stop
            // alone that takes the printer away.
            QVERIFY(m_cups->start());
            QVERIFY(m_cups->stop());
            break;
        case NoDefault::QueueNotDefault:
            QVERIFY(m_cups->start("empty"));
            QVERIFY(
                PrivateCups::tool("lpadmin", {"-p", "MensolinPDF", "-E", "-v",
                                              "mensolinpdf:" + m_cups->jobsDir(), "-m", "raw"}));
            // Without this the row could pass with no queue at all, and would merely repeat
            // NoQueue.
            QVERIFY(QPrinterInfo::availablePrinterNames().contains("MensolinPDF"));
            break;
        }
        // What all three cases have in common, and what sends Print() to the PDF question instead
        // of to printTo().
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The user's folders, away from the machine's.
        QVERIFY(QDir().mkpath(home() + "/Documents"));
        qputenv("HOME", QFile::encodeName(home()));
        // Qt looks in this folder for the desktop's own choice of user folders. It holds none, so
        // the documents folder falls back to Documents under HOME.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home() + "/.config"));
        m_cups = std::make_unique<PrivateCups>(m_tmp.filePath("cups"));

        // The page as the default printer gets it, to hold the PDF file against.
        QVERIFY(m_cups->start());
        TQuickReportImage sheet;
        sheet.Print(patient());
        // The empty list stands for the jobs present before the print: the scheduler is new, so
        // the first document to arrive is this one.
        const QString job = pdfpage::waitForNewJob(m_cups->jobsDir(), {}, 600);
        QVERIFY(!job.isEmpty());
        m_printedPage = pdfpage::picture(job, 100, m_tmp.filePath("printed"));
        QVERIFY(!m_printedPage.isNull());
    }

    void cleanupTestCase() { m_cups.reset(); }

    void cleanup()
    {
        // Runs after every row. Removing "out" also drops the permissions of the read-only row, so
        // the next row makes a fresh, writable folder; Documents is put back because
        // proposedFolder() may have removed it.
        for (const QString &dir : {m_tmp.filePath("out"), home() + "/Documents"})
            QDir(dir).removeRecursively();
        QVERIFY(QDir().mkpath(home() + "/Documents"));
    }

    void answer_data()
    {
        QTest::addColumn<NoDefault>("how");
        QTest::addColumn<QString>("reply");
        // "" : the dialog given up; "chosen" : a path in a writable folder; "read-only": a path
        // in a folder nobody may write in.
        QTest::addColumn<QString>("path");
        const std::pair<const char *, NoDefault> cases[] = {
            {"no queue", NoDefault::NoQueue},
            {"scheduler stopped", NoDefault::SchedulerStopped},
            {"queue installed, none default", NoDefault::QueueNotDefault}};
        // Three states by four outcomes, twelve rows. With "Non" the path is never asked for, so
        // its column stays empty.
        for (const auto &[name, how] : cases) {
            QTest::addRow("%s, Non", name) << how << "Non"
                                           << "";
            QTest::addRow("%s, Oui, dialog given up", name) << how << "Oui"
                                                            << "";
            QTest::addRow("%s, Oui, path chosen", name) << how << "Oui"
                                                        << "chosen";
            QTest::addRow("%s, Oui, read-only folder", name) << how << "Oui"
                                                             << "read-only";
        }
    }

    void answer()
    {
        QFETCH(NoDefault, how);
        QFETCH(QString, reply);
        QFETCH(QString, path);
        breakPrinting(how);
        // A failed check in breakPrinting() does not stop this function; going on would print in a
        // state the row does not describe.
        if (QTest::currentTestFailed())
            return;

        QString folder = m_tmp.filePath("out");
        QVERIFY(QDir().mkpath(folder));
        if (path == "read-only") {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
            // The permission bits do not stop root; sysfs takes no new file from anyone.
            QFile probe(folder + "/probe");
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                folder = "/sys";
            }
        }
        const QString chosen = path.isEmpty() ? QString() : folder + "/Fiche du patient.pdf";
        // Taken once the folder is settled and the probe removed, so that the row that falls back
        // to /sys is compared with what was already there.
        const QStringList before = filesIn(folder);

        TQuickReportImage sheet;
        QStringList proposed;
        // Records as well as answers: an empty list afterwards means the path was not asked for,
        // one entry that it was asked for once.
        sheet.setPdfPathChooser([&](const QString &p) {
            proposed << p;
            return chosen;
        });
        BoxAnswerer answers;
        // The answers are set before Print(), because the boxes open, and need their reply, while
        // that call is still running.
        answers.expect("Confirmation", reply);
        if (path == "read-only")
            answers.expect("ErrorDisplay", "OK");
        // In the read-only row saveAsPdf() throws FileCreateError and Print() does not catch it;
        // under guard() it is expected to end in the error box.
        application()->guard([&] { sheet.Print(patient()); });

        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen().first().title, "Confirmation");
        QCOMPARE(answers.seen().first().text,
                 "Aucune imprimante par défaut n'est disponible : la fiche n'a pas été imprimée. "
                 "Enregistrer la fiche au format PDF ?");
        // The proposal joins the words of each name with underscores and turns 20/12/2026 into
        // 2026-12-20. It is made even when the dialog is then given up.
        QCOMPARE(proposed, reply == "Oui"
                               ? QStringList{home() + "/Documents/MENSOLIN DE_LA_FONTAINE "
                                                      "Jean_Marie 2026-12-20.pdf"}
                               : QStringList());
        QCOMPARE(filesIn(home() + "/Documents"), QStringList());
        // With the scheduler stopped there is nothing to ask for a job count.
        if (how != NoDefault::SchedulerStopped)
            QCOMPARE(m_cups->jobCount(), 0);

        if (path == "read-only") {
            const QString shown = answers.seen().last().text;
            QVERIFY2(
                shown.startsWith("Impossible d'enregistrer la fiche dans « " + chosen + " » ("),
                qPrintable(shown));
            // The brackets hold the system's reason; "()" at the end would mean that it came out
            // empty.
            QVERIFY2(shown.endsWith(")") && !shown.endsWith("()"), qPrintable(shown));
            QCOMPARE(filesIn(folder), before);
        } else if (path == "chosen") {
            // The exact list also shows that the temporary copy became the chosen file and left
            // nothing beside it.
            QCOMPARE(filesIn(folder), QStringList{"Fiche du patient.pdf"});
            QCOMPARE(pdfpage::pageCount(chosen), 1);
            const QSizeF size = pdfpage::pageSizeMm(chosen);
            // Half a millimetre allows for rounding: A4 in whole PDF points, 595 x 842, is 209.90
            // x 297.04 mm.
            QVERIFY2(qAbs(size.width() - 210) < 0.5 && qAbs(size.height() - 297) < 0.5,
                     qPrintable(QString("%1 x %2 mm").arg(size.width()).arg(size.height())));
            const QVector<pdfpage::Word> words = pdfpage::words(chosen);
            for (const QString &text :
                 QStringList{"DE LA FONTAINE", "Jean Marie", "17/08/1972", "20/12/2026", "22,49",
                             "1,76", "1,77", "1,79", "1,78", "1,75"})
                QVERIFY2(!pdfpage::find(words, text).isEmpty(), qPrintable(text));
            // Print and file both come from pdfDocument(), so the pictures must match exactly, not
            // nearly.
            QCOMPARE(pdfpage::picture(chosen, 100, m_tmp.filePath("saved")), m_printedPage);
        } else {
            // "Non", or a dialog given up: offerPdf() returns before saveAsPdf(), so nothing is
            // written.
            QCOMPARE(filesIn(folder), before);
        }
    }

    // A disk with room for part of the page only: the error display says so with the path and
    // the system's reason, and neither the file nor its temporary copy stays; with room, the
    // file is the whole one-page sheet.
    void savedWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("roomKb"); // 0: no limit
        QTest::newRow("4 KB of room") << 4;
        QTest::newRow("16 KB of room") << 16;
        QTest::newRow("36 KB of room") << 36;
        QTest::newRow("room enough") << 0;
    }
    void savedWholeOrNotAtAll()
    {
        QFETCH(int, roomKb);
        breakPrinting(NoDefault::NoQueue);
        const QString folder = m_tmp.filePath("out");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/fiche.pdf";
        TQuickReportImage sheet;
        sheet.setPdfPathChooser([&](const QString &) { return path; });
        BoxAnswerer answers;
        answers.expect("Confirmation", "Oui");
        if (roomKb)
            answers.expect("ErrorDisplay", "OK");
        {
            // With 4, a file may grow to 4096 bytes: the write loop of saveAsPdf() can get that
            // much out before a write fails, and the uncommitted file is then removed. The inner
            // block ends the limit before the results are read.
            const FileSizeLimit limit(roomKb ? rlim_t(roomKb) * 1024 : RLIM_INFINITY);
            QVERIFY(limit.ok());
            application()->guard([&] { sheet.Print(patient()); });
        }
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QVERIFY(answers.allAnswered());
        if (roomKb) {
            const QString shown = answers.seen().last().text;
            QVERIFY2(shown.startsWith("Impossible d'enregistrer la fiche dans « " + path + " » ("),
                     qPrintable(shown));
            QVERIFY2(shown.endsWith(")") && !shown.endsWith("()"), qPrintable(shown));
            QCOMPARE(filesIn(folder), QStringList());
        } else {
            QCOMPARE(filesIn(folder), QStringList{"fiche.pdf"});
            // The limits above cut the page short.
            QVERIFY2(QFileInfo(path).size() > 36 * 1024,
                     qPrintable(QString::number(QFileInfo(path).size())));
            QCOMPARE(pdfpage::pageCount(path), 1);
            const QSizeF size = pdfpage::pageSizeMm(path);
            QVERIFY2(qAbs(size.width() - 210) < 0.5 && qAbs(size.height() - 297) < 0.5,
                     qPrintable(QString("%1 x %2 mm").arg(size.width()).arg(size.height())));
        }
    }

    // The longest name the sheet proposes (255 bytes) saved over a file of that name: the file
    // is replaced whole, keeps its rights, and no temporary file stays beside it. The document's
    // title is the sheet's name, which a PDF viewer shows in place of the job's.
    void longestNameReplacedAndTitled()
    {
        breakPrinting(NoDefault::NoQueue);
        PrintSnapshot long_ = patient();
        long_.values.name = QString(300, u'X');
        TQuickReportImage sheet;
        QString proposed;
        sheet.setPdfPathChooser([&](const QString &p) {
            proposed = p;
            return p;
        });
        const QString folder = home() + "/Documents";
        const auto print = [&] {
            BoxAnswerer answers;
            answers.expect("Confirmation", "Oui");
            application()->guard([&] { sheet.Print(long_); });
            QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
            QVERIFY(answers.allAnswered());
        };
        print();
        const QString name = QFileInfo(proposed).fileName();
        QCOMPARE(QFileInfo(proposed).absolutePath(), folder);
        QCOMPARE(QFile::encodeName(name).size(), 255);
        QCOMPARE(filesIn(folder), QStringList{name});
        // Made older and the user's own alone, then saved over.
        {
            QFile old(proposed);
            QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("an older sheet");
        }
        QVERIFY(QFile::setPermissions(proposed, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        print();
        QCOMPARE(filesIn(folder), QStringList{name});
        QCOMPARE(pdfpage::pageCount(proposed), 1);
        QVERIFY(QFileInfo(proposed).size() > 30 * 1024);
        QCOMPARE(QFile::permissions(proposed) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString info = toolOutput("pdfinfo", {proposed});
        const QString title = info.split('\n').filter(QRegularExpression("^Title:")).value(0);
        QCOMPARE(title.mid(6).trimmed(), name.chopped(4));
    }

    // The documents folder when the user has one, the home folder otherwise.
    void proposedFolder_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("folder");
        QTest::newRow("documents folder") << true << "/Documents/";
        QTest::newRow("no documents folder, home") << false << "/";
    }
    void proposedFolder()
    {
        QFETCH(bool, documents);
        QFETCH(QString, folder);
        breakPrinting(NoDefault::NoQueue);
        // documentsFolder() checks that the folder exists, so removing it is enough to make it
        // choose the home folder.
        if (!documents)
            QVERIFY(QDir(home() + "/Documents").removeRecursively());
        TQuickReportImage sheet;
        QString proposed;
        // An empty path ends the offer before anything is saved. No file error can arise, so
        // Print() is called below without guard().
        sheet.setPdfPathChooser([&](const QString &p) {
            proposed = p;
            return QString();
        });
        BoxAnswerer answers;
        answers.expect("Confirmation", "Oui");
        PrintSnapshot anonymous = patient();
        // With both names empty the proposed file name has "fiche" in their place, followed by the
        // examination date.
        anonymous.values.name.clear();
        anonymous.values.firstName.clear();
        sheet.Print(anonymous);
        QVERIFY(answers.allAnswered());
        QCOMPARE(proposed, home() + folder + "MENSOLIN fiche 2026-12-20.pdf");
    }
};

// The class has its Q_OBJECT in this .cpp, so the code moc makes for it is included here, after
// the class is complete.
MENSOLIN_TEST_MAIN(TestImpressionNoPrinter)
#include "tst_impression_noprinter.moc"
