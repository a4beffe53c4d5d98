// Print faults through a private CUPS scheduler, from the Print command of the real main window:
// no default printer, the scheduler gone, hanging (SIGSTOP) or closing the connection before the
// print, as the hand-off begins or inside each libcups call of it, killed and started again, the
// queue disabled or rejecting jobs, and single answers held back or lost on the way (an IPP
// proxy, tests/support/ipp_proxy.py). Each print must return within the print's own limits,
// shortened here, with the window answering all along (no hang, no crash), and be reported as it
// happened: printed without a word, or the one question that the sheet was not printed (with its
// reason, never a status of success) or may have been, whose "Oui" saves the page as a PDF file;
// no job may stay behind, empty, whole or held, and the results, the bars and the main chart's
// colours stay as they were. A disabled queue holds the job, which prints once the queue is
// enabled. And a print writes no temporary file, so that a full temporary folder cannot cut the
// page short.

#include "printer/PrintLimits.h"
#include "printer/ReportPrinter.h"
#include "report/TQRChart.h"
#include "tests/support/BoxAnswerer.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/Program.h"
#include "tests/support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>

#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace {

enum class Fault {
    NoDefaultPrinter,
    StoppedBefore,
    HangsBefore,
    GoneAtHandOff,
    HangsAtHandOff,
    ClosesAtHandOff,
    HandOffNeverReturns,
    StoppedInside,
    KilledInside,
    KilledThenRestarted,
    AnswerHeld,
    AnswerDropped,
    Disabled,
    Rejecting
};

// What the user is told once the print is over.
enum class Told {
    Printed,       // nothing: the sheet printed
    NoDefault,     // no default printer, with the PDF question
    NotResponding, // the scheduler did not answer in time, not printed, with the PDF question
    Failed,        // any other failure, with its reason, not printed, with the PDF question
    Unconfirmed    // the printing system could not say, with the PDF question
};

// How long the print may take, from the click on Print to the end of the last box: quick, or
// the print's own limit for finding the printer or for handing the page over.
enum class Bound { Quick, Lookup, HandOff };

// The print's limits in these tests: short, so that a scheduler that does not answer costs
// seconds.
const PrintLimits kLimits{std::chrono::milliseconds(1500), std::chrono::milliseconds(4000),
                          std::chrono::milliseconds(20000), std::chrono::milliseconds(2000)};

// The wait allows a call a second beyond its limit (PrinterWait.h); the rest is the boxes and
// the saving, and a busy machine.
qint64 boundMs(Bound bound)
{
    switch (bound) {
    case Bound::Quick:
        return 5000;
    case Bound::Lookup:
        return kLimits.lookup.count() + 1000 + 2500;
    case Bound::HandOff:
        return kLimits.handOff.count() + 1000 + 3000;
    }
    return 0;
}

// Time budgets hold in the normal build only: the sanitizers slow everything down.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif

// The libcups calls of the hand-off, in their order; CreateJob is the request that makes the job,
// Confirm the one that asks the scheduler for the job once the document is sent, Release the one
// that lets it print.
enum class Stage {
    None,
    CopyDestInfo,
    CreateJob,
    StartDestDocument,
    WriteRequestData,
    FinishDestDocument,
    Confirm,
    Release
};

// What a case does to the scheduler as the hand-off's thread enters a libcups call, once.
std::atomic<Stage> g_actAt{Stage::None};
std::function<void()> g_act;
// Whether this thread is a hand-off's: each starts with cupsCopyDestInfo, on a thread of its
// own. The job reaper asks the scheduler the same questions on its thread, and a previous
// case's job it is still cancelling must not set off this case's fault.
thread_local bool t_handOff = false;

void entering(Stage stage)
{
    if (!t_handOff)
        return;
    Stage expected = stage;
    if (g_actAt.compare_exchange_strong(expected, Stage::None))
        g_act();
}

// The real libcups function behind one of ours.
template <class F> F *real(const char *name)
{
    static void *const cups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    return reinterpret_cast<F *>(dlsym(cups, name));
}

pid_t schedulerPid(const QString &dir)
{
    QFile f(dir + "/pid");
    return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toInt()) : 0;
}

// The default printer, with something done to the scheduler as the hand-off begins, on the
// hand-off's own thread.
class AtTheHandOff : public ReportPrinter {
public:
    AtTheHandOff(std::shared_ptr<ReportPrinter> printer, std::function<void()> act)
        : m_printer(std::move(printer)), m_act(std::move(act))
    {
    }
    QString name() const override { return m_printer->name(); }
    void submit(const QString &documentName, const QByteArray &pdf, int copies,
                std::chrono::milliseconds limit, const std::atomic_bool &abandoned) override
    {
        m_act();
        m_printer->submit(documentName, pdf, copies, limit, abandoned);
    }

private:
    std::shared_ptr<ReportPrinter> m_printer;
    std::function<void()> m_act;
};

// The scheduler stopped now and killed `after` that, while what was sent to it waits unanswered.
void stopThenKill(pid_t scheduler, std::chrono::milliseconds after)
{
    ::kill(scheduler, SIGSTOP);
    std::thread([scheduler, after] {
        std::this_thread::sleep_for(after);
        ::kill(scheduler, SIGKILL);
    }).detach();
}

// A stopped scheduler is let go on every way out of a case, or it would outlive the test.
class Resume {
public:
    explicit Resume(pid_t pid) : m_pid(pid) {}
    ~Resume() { go(); }
    Resume(const Resume &) = delete;
    Resume &operator=(const Resume &) = delete;
    void go()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }

private:
    pid_t m_pid;
};

// The longest time the GUI thread went without running a 20 ms timer while it was armed: from
// its start until the question that the sheet was not printed shows, after which the time is
// the saving's, on the GUI thread as the user asked.
class GapMeter : public QObject {
public:
    GapMeter()
    {
        connect(&m_tick, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_since.restart());
            const auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box &&
                box->text().contains(QString::fromUtf8("Enregistrer la fiche au format PDF")))
                m_tick.stop();
        });
        m_since.start();
        m_tick.start(20);
    }
    qint64 longestMs() const
    {
        return m_tick.isActive() ? std::max(m_longest, m_since.elapsed()) : m_longest;
    }

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Every file created or moved into a folder, as inotify reports it from its creation on.
class FolderWatch {
public:
    explicit FolderWatch(const QString &dir) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_ok = m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(dir).constData(),
                                              IN_CREATE | IN_MOVED_TO) >= 0;
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;
    bool ok() const { return m_ok; }
    QStringList created()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                names << QString::fromLocal8Bit(e->len ? e->name : "?");
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        return names;
    }

private:
    int m_fd;
    bool m_ok = false;
};

// The main window's commands as start-up wires them, printing through `print`.
void wirePrint(Tprogramform::PrintSheet print)
{
    program::windows().programform->setCommandWindows(
        [] { return program::windows().FormuleForm(); },
        [] { return program::windows().ProposForm(); }, std::move(print));
}

} // namespace

// This executable exports these (ENABLE_EXPORTS), and the dynamic linker binds the printing
// module's calls to them before libcups: each tells the case which call begins, then makes it.
extern "C" {
cups_dinfo_t *cupsCopyDestInfo(http_t *http, cups_dest_t *dest)
{
    t_handOff = true;
    entering(Stage::CopyDestInfo);
    return real<decltype(cupsCopyDestInfo)>("cupsCopyDestInfo")(http, dest);
}
http_status_t cupsStartDestDocument(http_t *http, cups_dest_t *dest, cups_dinfo_t *info, int job_id,
                                    const char *docname, const char *format, int num_options,
                                    cups_option_t *options, int last_document)
{
    entering(Stage::StartDestDocument);
    return real<decltype(cupsStartDestDocument)>("cupsStartDestDocument")(
        http, dest, info, job_id, docname, format, num_options, options, last_document);
}
http_status_t cupsWriteRequestData(http_t *http, const char *buffer, size_t length)
{
    entering(Stage::WriteRequestData);
    return real<decltype(cupsWriteRequestData)>("cupsWriteRequestData")(http, buffer, length);
}
ipp_status_t cupsFinishDestDocument(http_t *http, cups_dest_t *dest, cups_dinfo_t *info)
{
    entering(Stage::FinishDestDocument);
    return real<decltype(cupsFinishDestDocument)>("cupsFinishDestDocument")(http, dest, info);
}
ipp_t *cupsDoRequest(http_t *http, ipp_t *request, const char *resource)
{
    // libcups makes its own requests through here too.
    if (ippGetOperation(request) == IPP_OP_CREATE_JOB)
        entering(Stage::CreateJob);
    if (ippGetOperation(request) == IPP_OP_GET_JOB_ATTRIBUTES)
        entering(Stage::Confirm);
    if (ippGetOperation(request) == IPP_OP_RELEASE_JOB)
        entering(Stage::Release);
    return real<decltype(cupsDoRequest)>("cupsDoRequest")(http, request, resource);
}
}

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Stage)
Q_DECLARE_METATYPE(Told)
Q_DECLARE_METATYPE(Bound)

class TestPrintFaults : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<PrivateCups> m_cups;
    QProcess m_proxy;

    QString proxySocket() const { return m_tmp.filePath("proxy.sock"); }
    QString proxyRules() const { return m_tmp.filePath("proxy.rules"); }
    // The next answer to `operation` held back `seconds` or, when 0, lost.
    bool onNextAnswer(const QString &operation, double seconds)
    {
        QFile rules(proxyRules());
        if (!rules.open(QIODevice::WriteOnly))
            return false;
        rules.write((seconds > 0 ? QString("%1 hold %2\n").arg(operation).arg(seconds)
                                 : QString("%1 drop\n").arg(operation))
                        .toUtf8());
        return true;
    }
    void throughProxy(bool on)
    {
        QFile::remove(proxyRules() + ".log");
        qputenv("CUPS_SERVER", QFile::encodeName(on ? proxySocket() : cupsDir() + "/sock"));
    }

    QString cupsDir() const { return m_tmp.filePath("cups"); }
    void killScheduler() { PrivateCups::tool("kill", {QString::number(schedulerPid(cupsDir()))}); }
    // The jobs the scheduler holds that have not finished, whatever their state.
    int unfinishedJobs() const { return int(toolOutput("lpstat", {"-o"}).count('\n')); }

    void clickPrint()
    {
        QTest::mouseClick(program::windows().programform->windowHandle(), Qt::LeftButton,
                          Qt::NoModifier,
                          program::windows().programform->Image11->geometry().center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_cups = std::make_unique<PrivateCups>(cupsDir());
        QVERIFY(m_cups->start());
        setPrintLimits(kLimits);
        m_proxy.setProcessChannelMode(QProcess::ForwardedChannels);
        m_proxy.start(MENSOLIN_PYTHON,
                      {qEnvironmentVariable("MENSOLIN_SCRIPTS") + "/../tests/support/ipp_proxy.py",
                       proxySocket(), cupsDir() + "/sock", proxyRules()});
        QVERIFY(m_proxy.waitForStarted());
        QTRY_VERIFY(QFile::exists(proxySocket()));
        program::start();
        QVERIFY(QTest::qWaitForWindowExposed(program::windows().programform));
    }

    void cleanupTestCase()
    {
        stopProcess(m_proxy);
        m_cups.reset();
    }

    void faultEndsAsThePrintedSheetSays_data()
    {
        QTest::addColumn<Fault>("fault");
        // The libcups call a scheduler is stopped or killed in, the request whose answer is
        // held back or lost.
        QTest::addColumn<Stage>("stage");
        // "Oui" to the PDF question saves the page.
        QTest::addColumn<Told>("told");
        QTest::addColumn<Bound>("within");
        // The sheets on paper once it is over: 0, 1, or -1 when either is right (a release that
        // the scheduler carries out once it is let go again, after the print was told
        // unconfirmed).
        QTest::addColumn<int>("onPaper");
        const auto row = [](const QString &name, Fault fault, Stage stage, Told told, Bound within,
                            int onPaper = 0) {
            QTest::newRow(qPrintable(name)) << fault << stage << told << within << onPaper;
        };
        row("no default printer", Fault::NoDefaultPrinter, Stage::None, Told::NoDefault,
            Bound::Quick);
        row("scheduler stopped before the print", Fault::StoppedBefore, Stage::None,
            Told::NoDefault, Bound::Quick);
        row("scheduler hanging before the print", Fault::HangsBefore, Stage::None,
            Told::NotResponding, Bound::Lookup);
        row("scheduler gone as the hand-off begins", Fault::GoneAtHandOff, Stage::None,
            Told::Failed, Bound::Quick);
        row("scheduler hanging as the hand-off begins", Fault::HangsAtHandOff, Stage::None,
            Told::NotResponding, Bound::HandOff);
        row("scheduler closing the connection as the hand-off begins", Fault::ClosesAtHandOff,
            Stage::None, Told::Failed, Bound::Quick);
        // A hand-off stuck where no timeout of libcups reaches: abandoned at the limit, and
        // when it wakes up later it starts nothing more.
        row("hand-off that does not return", Fault::HandOffNeverReturns, Stage::None,
            Told::NotResponding, Bound::HandOff);
        const std::pair<const char *, Stage> stages[] = {
            {"cupsCopyDestInfo", Stage::CopyDestInfo},
            {"the job's creation", Stage::CreateJob},
            {"cupsStartDestDocument", Stage::StartDestDocument},
            {"cupsWriteRequestData", Stage::WriteRequestData},
            {"cupsFinishDestDocument", Stage::FinishDestDocument},
            {"the job's confirmation", Stage::Confirm}};
        // Stopped, then let go once the print is over: a job made meanwhile is found and
        // cancelled.
        for (const auto &[call, stage] : stages) {
            row(QString("scheduler stopped in %1").arg(call), Fault::StoppedInside, stage,
                Told::NotResponding, Bound::HandOff);
            row(QString("scheduler killed in %1").arg(call), Fault::KilledInside, stage,
                Told::Failed, Bound::Quick);
        }
        // The release sent, and no answer to it nor to the question that follows.
        row("scheduler stopped in the job's release", Fault::StoppedInside, Stage::Release,
            Told::Unconfirmed, Bound::HandOff, -1);
        row("scheduler killed in the job's release", Fault::KilledInside, Stage::Release,
            Told::Unconfirmed, Bound::Quick);
        // Killed once the job is made, started again after the print: the held job waits for
        // it and is cancelled then.
        row("scheduler killed after the job's creation, then restarted", Fault::KilledThenRestarted,
            Stage::StartDestDocument, Told::Failed, Bound::Quick);
        row("the release's answer held past the limit", Fault::AnswerHeld, Stage::Release,
            Told::Printed, Bound::HandOff, 1);
        row("the release's answer lost", Fault::AnswerDropped, Stage::Release, Told::Printed,
            Bound::Quick, 1);
        row("the creation's answer lost", Fault::AnswerDropped, Stage::CreateJob, Told::Failed,
            Bound::Quick);
        row("the creation's answer held past the limit", Fault::AnswerHeld, Stage::CreateJob,
            Told::NotResponding, Bound::HandOff);
        row("the confirmation's answer lost", Fault::AnswerDropped, Stage::Confirm, Told::Failed,
            Bound::Quick);
        row("queue disabled", Fault::Disabled, Stage::None, Told::Printed, Bound::Quick);
        row("queue rejecting jobs", Fault::Rejecting, Stage::None, Told::Failed, Bound::Quick);
    }

    void faultEndsAsThePrintedSheetSays()
    {
        QFETCH(Fault, fault);
        QFETCH(Stage, stage);
        QFETCH(Told, told);
        QFETCH(Bound, within);
        QFETCH(int, onPaper);
        throughProxy(false);
        QVERIFY(m_cups->start()); // a fresh scheduler and queue for every case
        QCOMPARE(m_cups->jobCount(), 0);
        const pid_t scheduler = schedulerPid(cupsDir());
        QVERIFY(scheduler > 0);
        Resume resume(scheduler);
        const QStringList results = program::shownResults();
        QVERIFY(!results.first().isEmpty());
        Tprogramform *main = program::windows().programform;
        TQuickReportImage *sheet = program::windows().QuickReportImage();
        const ChartBars bars = main->Chart1->bars();
        QCOMPARE(bars.size(), 5);
        const auto operation = [stage] {
            return stage == Stage::CreateJob ? "Create-Job"
                   : stage == Stage::Confirm ? "Get-Job-Attributes"
                                             : "Release-Job";
        };

        std::function<void()> atHandOff;
        switch (fault) {
        case Fault::NoDefaultPrinter:
            QVERIFY(PrivateCups::tool("lpadmin", {"-x", "MensolinPDF"}));
            break;
        case Fault::StoppedBefore:
            killScheduler();
            break;
        case Fault::HangsBefore:
            QCOMPARE(::kill(scheduler, SIGSTOP), 0);
            break;
        case Fault::GoneAtHandOff:
            atHandOff = [scheduler] {
                ::kill(scheduler, SIGKILL);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            };
            break;
        case Fault::HangsAtHandOff:
            atHandOff = [scheduler] { ::kill(scheduler, SIGSTOP); };
            break;
        case Fault::ClosesAtHandOff:
            // The connection is made to a stopped scheduler and the request sent, then the
            // scheduler dies with them unanswered.
            atHandOff = [scheduler] { stopThenKill(scheduler, std::chrono::seconds(1)); };
            break;
        case Fault::HandOffNeverReturns:
            atHandOff = [] {
                std::this_thread::sleep_for(kLimits.handOff + std::chrono::milliseconds(2000));
            };
            break;
        case Fault::StoppedInside:
            g_act = [scheduler] { ::kill(scheduler, SIGSTOP); };
            g_actAt = stage;
            break;
        case Fault::KilledInside:
        case Fault::KilledThenRestarted:
            // Stopped as the call begins, so that it is waiting on the scheduler when it dies.
            g_act = [scheduler] { stopThenKill(scheduler, std::chrono::milliseconds(500)); };
            g_actAt = stage;
            break;
        case Fault::AnswerHeld:
            QVERIFY(onNextAnswer(operation(), kLimits.handOff.count() / 1000.0 + 2));
            throughProxy(true);
            break;
        case Fault::AnswerDropped:
            QVERIFY(onNextAnswer(operation(), 0));
            throughProxy(true);
            break;
        case Fault::Disabled:
            QVERIFY(PrivateCups::tool("cupsdisable", {"MensolinPDF"}));
            break;
        case Fault::Rejecting:
            QVERIFY(PrivateCups::tool("cupsreject", {"MensolinPDF"}));
            break;
        }
        if (atHandOff)
            wirePrint([sheet, atHandOff](const PrintSnapshot &snapshot) {
                sheet->printTo(std::make_shared<AtTheHandOff>(openDefaultPrinter(), atHandOff),
                               snapshot);
            });

        BoxAnswerer answers;
        answers.expect("Confirmation", "Oui");
        if (told != Told::Printed)
            answers.expect("Confirmation", "Oui");
        const QString saved = m_tmp.filePath("saved.pdf");
        QFile::remove(saved);
        sheet->setPdfPathChooser([saved](const QString &) { return saved; });
        QElapsedTimer clock;
        clock.start();
        const GapMeter gaps;
        clickPrint();
        const qint64 took = clock.elapsed();
        const qint64 longestGap = gaps.longestMs();
        const Stage notReached = g_actAt.exchange(Stage::None);
        resume.go();
        throughProxy(false);
        if (fault == Fault::KilledThenRestarted)
            QVERIFY(m_cups->restart());
        // The print command as start-up wires it.
        wirePrint([sheet](const PrintSnapshot &snapshot) { sheet->Print(snapshot); });

        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QVERIFY(answers.allAnswered());
        QCOMPARE(notReached, Stage::None);
        if (kTimed) {
            QVERIFY2(took < boundMs(within), qPrintable(QString("took %1 ms").arg(took)));
            // The window kept painting and running its timers while it waited.
            QVERIFY2(longestGap < 1000,
                     qPrintable(QString("GUI thread stalled %1 ms").arg(longestGap)));
        }
        const QString shown = answers.seen().last().text;
        switch (told) {
        case Told::Printed:
            QCOMPARE(answers.seen().size(), 1);
            break;
        case Told::NoDefault:
            QCOMPARE(shown, "Aucune imprimante par défaut n'est disponible : la fiche n'a pas été "
                            "imprimée. Enregistrer la fiche au format PDF ?");
            break;
        case Told::NotResponding:
            QCOMPARE(shown, "L'imprimante ne répond pas. La fiche n'a pas été imprimée. "
                            "Enregistrer la fiche au format PDF ?");
            break;
        case Told::Failed:
            QVERIFY2(shown.startsWith("L'imprimante « MensolinPDF » ") &&
                         shown.endsWith("). La fiche n'a pas été imprimée. Enregistrer la fiche "
                                        "au format PDF ?"),
                     qPrintable(shown));
            // The printing system's own reason, not a leftover one, and never a success.
            QVERIFY2(shown.contains(" (") && !shown.contains("()"), qPrintable(shown));
            for (const char *leftover :
                 {"No such file or directory", "Succès", "Success", "successful-ok"})
                QVERIFY2(!shown.contains(QString::fromUtf8(leftover)), qPrintable(shown));
            break;
        case Told::Unconfirmed:
            QCOMPARE(shown, "L'impression de la fiche n'a pas pu être confirmée : elle a peut-être "
                            "été imprimée. Vérifiez l'imprimante. Enregistrer la fiche au format "
                            "PDF ?");
            break;
        }
        if (told == Told::Printed)
            QVERIFY(!QFile::exists(saved));
        else
            QCOMPARE(pdfpage::pageCount(saved), 1);
        QVERIFY(program::windows().programform->isVisible());
        QCOMPARE(program::shownResults(), results);
        QCOMPARE(main->Chart1->bars(), bars);
        QCOMPARE(main->Chart1->settings().colours, (ChartColours{QColor(77, 77, 57), Qt::white}));
        QCOMPARE(sheet->QRChart1()->colours(), (ChartColours{Qt::white, Qt::black}));
        // No job waits in the queue, empty, whole or held, once the cancels have had their
        // time; and only what printed reached paper, not even from a scheduler let go again. A
        // disabled queue holds the job until it is enabled again.
        if (fault == Fault::HandOffNeverReturns)
            QTest::qWait(int(kLimits.handOff.count()) / 2);
        QTRY_COMPARE_WITH_TIMEOUT(unfinishedJobs(), fault == Fault::Disabled ? 1 : 0,
                                  int(kLimits.cancelRetry.count()));
        if (onPaper > 0)
            QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobCount(), onPaper, 10000);
        else if (onPaper == 0)
            QCOMPARE(m_cups->jobCount(), 0);
        if (fault == Fault::Disabled) {
            QVERIFY(PrivateCups::tool("cupsenable", {"MensolinPDF"}));
            QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobCount(), 1, 30000);
        }
    }

    // The real program on an X server of its own, waiting for the scheduler's answer to the
    // job's confirmation (the job made, the whole sheet in it, held), when the X server goes:
    // the program exits, and before it ends it cancels the held job.
    void heldJobCancelledWhenTheDisplayIsLost()
    {
        throughProxy(false);
        QVERIFY(m_cups->start());
        QVERIFY(onNextAnswer("Get-Job-Attributes", 60));
        const QString scripts = qEnvironmentVariable("MENSOLIN_SCRIPTS");
        const QString xvfb = m_tmp.filePath("xvfb");
        QVERIFY(PrivateCups::tool(scripts + "/xvfb.sh", {"start", xvfb}));
        QFile displayFile(xvfb + "/display");
        QVERIFY(displayFile.open(QIODevice::ReadOnly));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(displayFile.readAll().trimmed()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("CUPS_SERVER", proxySocket());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(qEnvironmentVariable("MENSOLIN_EXE"), {});
        QVERIFY(program.waitForStarted());
        const QString pid = QString::number(program.processId());
        const auto windows = [&] {
            return toolOutput("xdotool", {"search", "--onlyvisible", "--pid", pid}, env)
                .split('\n', Qt::SkipEmptyParts);
        };
        QTRY_COMPARE_WITH_TIMEOUT(windows().size(), 1, 20000);
        const QString main = windows().first();
        runTool("xdotool", {"windowfocus", "--sync", main}, env);
        runTool("xdotool", {"key", "ctrl+p"}, env);
        // The print question, answered "Oui" (its default button).
        QTRY_COMPARE_WITH_TIMEOUT(windows().size(), 2, 10000);
        for (const QString &w : windows())
            if (w != main)
                runTool("xdotool", {"windowfocus", "--sync", w}, env);
        runTool("xdotool", {"key", "Return"}, env);
        const auto held = [this] {
            QFile log(proxyRules() + ".log");
            return log.open(QIODevice::ReadOnly) &&
                   log.readAll().contains("Get-Job-Attributes hold");
        };
        QTRY_VERIFY_WITH_TIMEOUT(held(), 10000);
        QCOMPARE(unfinishedJobs(), 1);

        QVERIFY(PrivateCups::tool(scripts + "/xvfb.sh", {"stop", xvfb}));
        const bool ended = program.waitForFinished(int(PrintLimits().exitCancel.count()) + 10000);
        if (!ended)
            stopProcess(program);
        QVERIFY(ended);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        // Cancelled before the program ended, not later.
        QCOMPARE(unfinishedJobs(), 0);
        QCOMPARE(m_cups->jobCount(), 0);
    }

    // While the print waits for the scheduler, the pointer is busy, and clicks and keys sent to
    // the main window start nothing: no second print question, no New, no Quit question, then or
    // afterwards; the pointer is itself again once the print is over.
    void inputDuringTheWaitIsDropped()
    {
        QVERIFY(m_cups->start());
        const pid_t scheduler = schedulerPid(cupsDir());
        QVERIFY(scheduler > 0);
        Resume resume(scheduler);
        QCOMPARE(::kill(scheduler, SIGSTOP), 0);
        Tprogramform *main = program::windows().programform;
        const QStringList results = program::shownResults();
        QVERIFY(!results.first().isEmpty());

        int storms = 0;
        bool busyPointer = true;
        QTimer storm;
        connect(&storm, &QTimer::timeout, this, [&] {
            // Only while the print itself waits, which sets the pointer: not while a box is up,
            // nor in the moment after a box has gone while its own loop runs out (a tick due
            // then comes in the same pass as the answer, with no box and no print waiting).
            const QCursor *cursor = QGuiApplication::overrideCursor();
            if (QApplication::activeModalWidget() || !cursor)
                return;
            ++storms;
            busyPointer = busyPointer && cursor->shape() == Qt::WaitCursor;
            QWindow *w = main->windowHandle();
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                              main->Image11->geometry().center());
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, main->Image5->geometry().center());
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, main->Image8->geometry().center());
            QTest::keyClick(w, Qt::Key_Menu);
        });
        BoxAnswerer answers;
        answers.expect("Confirmation", "Oui");
        answers.expect("Confirmation", "Non");
        storm.start(200);
        clickPrint();
        storm.stop();
        resume.go();

        QVERIFY2(storms >= 5, qPrintable(QString("%1 storms").arg(storms)));
        QVERIFY(busyPointer);
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(program::shownResults(), results);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The page goes from memory to the scheduler: no file appears in the temporary folder while
    // it prints or after, and where no file may grow past 16 KB (a full disk) the queue still
    // gets the whole page, trailer included, not the first 16 KB of it.
    void printWritesNoFileAndSendsTheWholePage()
    {
        QVERIFY(m_cups->start());
        const QString tmpdir = m_tmp.filePath("tmpdir");
        QVERIFY(QDir().mkpath(tmpdir));
        const QByteArray oldTmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmpdir));
        QCOMPARE(QDir::tempPath(), tmpdir);
        FolderWatch watch(tmpdir);
        QVERIFY(watch.ok());
        const QStringList before = pdfpage::jobs(m_cups->jobsDir());
        {
            const FileSizeLimit limit(16 * 1024);
            QVERIFY(limit.ok());
            BoxAnswerer answers;
            answers.expect("Confirmation", "Oui");
            clickPrint();
            QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
            QVERIFY(answers.allAnswered());
        }
        qputenv("TMPDIR", oldTmpdir);
        const QString job = pdfpage::waitForNewJob(m_cups->jobsDir(), before, 400);
        QVERIFY(!job.isEmpty());

        QCOMPARE(watch.created(), QStringList());
        QCOMPARE(QDir(tmpdir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QFile pdf(job);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray document = pdf.readAll();
        QVERIFY2(document.size() > 30 * 1024, qPrintable(QString::number(document.size())));
        QVERIFY(document.trimmed().endsWith("%%EOF"));
        QCOMPARE(pdfpage::pageCount(job), 1);
        QCOMPARE(pdfpage::find(pdfpage::words(job), "Calcul de la surface corporelle").size(), 1);
    }
};

MENSOLIN_TEST_MAIN(TestPrintFaults)
#include "tst_printfaults.moc"
