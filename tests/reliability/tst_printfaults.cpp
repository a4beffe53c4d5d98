// Print faults through a private CUPS scheduler, from the Print command of the real main window:
// no default printer, the scheduler stopped before or during the print, the queue disabled or
// rejecting jobs. Each print must return (no hang, no crash), show nothing, the error display or
// the question that nothing was printed as the case says, and leave the results, the bars and
// the main chart's colours alone.

#include "../programme/BoxAnswerer.h"
#include "PrivateCups.h"
#include "Program.h"
#include "TQRChart.h"
#include "TReportPrinter.h"
#include "TestMain.h"

#include <QPagedPaintDevice>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Fault { NoDefaultPrinter, StoppedBefore, StoppedDuring, Disabled, Rejecting };

QString schedulerPid(const QString &dir)
{
    QFile f(dir + "/pid");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// The default printer, with the scheduler going away once the job is set up, as the page is
// about to be drawn.
class SchedulerDiesAtTheFirstPage : public TReportPrinter {
public:
    SchedulerDiesAtTheFirstPage(std::unique_ptr<TReportPrinter> printer, std::function<void()> kill)
        : m_printer(std::move(printer)), m_kill(std::move(kill))
    {
    }
    QString name() const override { return m_printer->name(); }
    bool setUp(const QPageLayout &layout, int copies, const QString &documentName) override
    {
        return m_printer->setUp(layout, copies, documentName);
    }
    QPagedPaintDevice &device() override
    {
        if (m_kill)
            std::exchange(m_kill, nullptr)();
        return m_printer->device();
    }
    bool refused(QString &reason) const override { return m_printer->refused(reason); }

private:
    std::unique_ptr<TReportPrinter> m_printer;
    std::function<void()> m_kill;
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestPrintFaults : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<PrivateCups> m_cups;

    QString cupsDir() const { return m_tmp.filePath("cups"); }
    void killScheduler() { PrivateCups::tool("kill", {schedulerPid(cupsDir())}); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_cups = std::make_unique<PrivateCups>(cupsDir());
        QVERIFY(m_cups->start());
        program::start();
        QVERIFY(QTest::qWaitForWindowExposed(program::windows().programform));
    }

    void cleanupTestCase() { m_cups.reset(); }

    void faultEndsAsThePrintedSheetSays_data()
    {
        QTest::addColumn<Fault>("fault");
        // "" : nothing shown; "error": the error display, then nothing more; "unprinted": the
        // question whether to save the sheet as PDF instead, answered Non.
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("jobsQueued");
        QTest::newRow("no default printer") << Fault::NoDefaultPrinter << "unprinted" << 0;
        QTest::newRow("scheduler stopped before the print")
            << Fault::StoppedBefore << "unprinted" << 0;
        QTest::newRow("scheduler stopped during the print") << Fault::StoppedDuring << "error" << 0;
        QTest::newRow("queue disabled") << Fault::Disabled << "" << 1;
        QTest::newRow("queue rejecting jobs") << Fault::Rejecting << "error" << 0;
    }

    void faultEndsAsThePrintedSheetSays()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, display);
        QFETCH(int, jobsQueued);
        QVERIFY(m_cups->start()); // a fresh scheduler and queue for every case
        QCOMPARE(m_cups->jobCount(), 0);
        const QStringList results = program::shownResults();
        QVERIFY(!results.first().isEmpty());
        Tprogramform *main = program::windows().programform;
        TQuickReportImage *sheet = program::windows().QuickReportImage;
        const ChartBars bars = main->Chart1->bars();
        QCOMPARE(bars.size(), 5);

        switch (fault) {
        case Fault::NoDefaultPrinter:
            QVERIFY(PrivateCups::tool("lpadmin", {"-x", "MensolinPDF"}));
            break;
        case Fault::StoppedBefore:
            killScheduler();
            break;
        case Fault::Disabled:
            QVERIFY(PrivateCups::tool("cupsdisable", {"MensolinPDF"}));
            break;
        case Fault::Rejecting:
            QVERIFY(PrivateCups::tool("cupsreject", {"MensolinPDF"}));
            break;
        case Fault::StoppedDuring:
            break;
        }
        // The scheduler goes away once the job is prepared, before the page is drawn.
        if (fault == Fault::StoppedDuring)
            main->setCommandWindows(program::windows().FormuleForm, program::windows().ProposForm,
                                    [this, sheet](const PrintSnapshot &snapshot) {
                                        SchedulerDiesAtTheFirstPage printer(
                                            OpenDefaultPrinter(), [this] { killScheduler(); });
                                        sheet->PrintTo(printer, snapshot);
                                    });

        BoxAnswerer answers;
        answers.expect("Confirmation", "Oui");
        if (display == "error")
            answers.expect("ErrorDisplay", "OK");
        if (display == "unprinted")
            answers.expect("Confirmation", "Non");
        QTest::mouseClick(program::windows().programform->windowHandle(), Qt::LeftButton,
                          Qt::NoModifier,
                          program::windows().programform->Image11->geometry().center());
        // The print command as start-up wires it.
        main->setCommandWindows(program::windows().FormuleForm, program::windows().ProposForm,
                                [sheet](const PrintSnapshot &snapshot) { sheet->Print(snapshot); });

        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QVERIFY(answers.allAnswered());
        if (display == "error") {
            const QString shown = answers.seen().last().text;
            QVERIFY2(shown.contains("MensolinPDF"), qPrintable(shown));
        }
        if (display == "unprinted")
            QCOMPARE(answers.seen().last().text,
                     "Aucune imprimante par défaut n'est disponible : la fiche n'a pas été "
                     "imprimée. Enregistrer la fiche au format PDF ?");
        QVERIFY(program::windows().programform->isVisible());
        QCOMPARE(program::shownResults(), results);
        QCOMPARE(main->Chart1->bars(), bars);
        QCOMPARE(main->Chart1->settings().colours, (ChartColours{QColor(77, 77, 57), Qt::white}));
        QCOMPARE(sheet->QRChart1()->colours(), (ChartColours{Qt::white, Qt::black}));
        // Nothing reached paper; a disabled queue holds the job until it is enabled again.
        QTest::qWait(300);
        QCOMPARE(m_cups->jobCount(), 0);
        if (fault == Fault::Disabled) {
            QVERIFY(PrivateCups::tool("cupsenable", {"MensolinPDF"}));
            QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobCount(), jobsQueued, 30000);
        }
    }
};

MENSOLIN_TEST_MAIN(TestPrintFaults)
#include "tst_printfaults.moc"
