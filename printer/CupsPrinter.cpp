#include "printer/CupsPrinter.h"

#include "printer/PrinterError.h"
#include "printer/PrinterTimeout.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How often libcups asks whether to keep waiting for the scheduler.
constexpr double kAskEverySeconds = 0.25;

// The scheduler's own reason for the last failure of this thread's libcups calls.
QString schedulerReason() { return QString::fromUtf8(cupsLastErrorString()); }

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// A request about one job of the scheduler, as the user who printed it.
ipp_t *jobRequest(ipp_op_t operation, int jobId)
{
    ipp_t *request = ippNewRequest(operation);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// How long the cancel of a failed job waits for a scheduler that hangs to wake up.
constexpr std::chrono::minutes kCancelPatience{10};

} // namespace

// A connection of our own to the scheduler, every wait on it ending at the deadline or once the
// caller is abandoned: libcups calls keepWaiting() whenever it has waited kAskEverySeconds for
// an answer or for room to write, and gives up with an error when told to.
class CupsPrinter::Connection {
public:
    // Null http when the scheduler cannot be reached; timedOut() then says whether it did not
    // answer in time (a scheduler that hangs) rather than refuse (none running).
    Connection(const QByteArray &server, int port, std::chrono::milliseconds limit,
               const std::atomic_bool &abandoned)
        : m_deadline(Clock::now() + limit), m_abandoned(abandoned)
    {
        // Made first and connected after (a zero timeout leaves it unconnected), so that a
        // failure to connect is read from the connection itself: once httpConnect2() has closed
        // it, errno tells of the close, not of the connect.
        m_http = httpConnect2(server.constData(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, 0,
                              nullptr);
        if (!m_http) {
            m_connectError = schedulerReason();
            return;
        }
        if (httpReconnect2(m_http, int(limit.count()), nullptr) != 0) {
            const int error = httpError(m_http);
            m_connectError = QString::fromLocal8Bit(std::strerror(error));
            m_timedOut = Clock::now() >= m_deadline || error == ETIMEDOUT;
            httpClose(m_http);
            m_http = nullptr;
            return;
        }
        httpSetTimeout(m_http, kAskEverySeconds, &Connection::keepWaiting, this);
    }
    ~Connection()
    {
        if (m_http)
            httpClose(m_http);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    http_t *http() const { return m_http; }
    // Also true once the caller is abandoned, so that no further step starts.
    bool timedOut() const { return m_timedOut || m_abandoned; }
    // Why the connection could not be made, read as it failed.
    QString connectError() const { return m_connectError; }

    // A step failed: as a time-out when the connection timed out or was given up, else for
    // `reason`, the printing system's own.
    [[noreturn]] void fail(const QString &reason) const
    {
        if (timedOut())
            throw PrinterTimeout();
        throw PrinterError(reason.toStdString());
    }

private:
    static int keepWaiting(http_t *, void *self)
    {
        auto *c = static_cast<Connection *>(self);
        if (Clock::now() < c->m_deadline && !c->m_abandoned)
            return 1;
        c->m_timedOut = true;
        return 0;
    }

    http_t *m_http = nullptr;
    Clock::time_point m_deadline;
    const std::atomic_bool &m_abandoned;
    bool m_timedOut = false;
    QString m_connectError;
};

CupsPrinter::CupsPrinter(QByteArray server, int port, cups_dest_t *dest)
    : m_server(std::move(server)), m_port(port), m_dest(dest)
{
}

CupsPrinter::~CupsPrinter() { cupsFreeDests(1, m_dest); }

std::unique_ptr<CupsPrinter> CupsPrinter::openDefault(std::chrono::milliseconds limit,
                                                      const std::atomic_bool &abandoned)
{
    // Read here, on the thread that looks up: libcups keeps its settings per thread.
    const QByteArray server = cupsServer();
    const int port = ippPort();
    Connection c(server, port, limit, abandoned);
    if (c.timedOut())
        throw PrinterTimeout();
    // No scheduler running: no default printer, as when none is chosen.
    if (!c.http())
        return nullptr;
    cups_dest_t *dest = cupsGetNamedDest(c.http(), nullptr, nullptr);
    if (c.timedOut()) {
        cupsFreeDests(dest ? 1 : 0, dest);
        throw PrinterTimeout();
    }
    if (dest)
        return std::unique_ptr<CupsPrinter>(new CupsPrinter(server, port, dest));
    const ipp_status_t status = cupsLastError();
    if (failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND)
        throw PrinterError(QStringLiteral("L'imprimante par défaut ne peut pas être trouvée (%1)")
                               .arg(schedulerReason())
                               .toStdString());
    return nullptr;
}

QString CupsPrinter::name() const { return QString::fromUtf8(m_dest->name); }

void CupsPrinter::submit(const QString &documentName, const QByteArray &pdf, int copies,
                         std::chrono::milliseconds limit, const std::atomic_bool &abandoned)
{
    Connection c(m_server, m_port, limit, abandoned);
    if (c.timedOut())
        throw PrinterTimeout();
    if (!c.http())
        throw PrinterError(QStringLiteral("L'imprimante « %1 » ne peut pas être jointe (%2)")
                               .arg(name(), c.connectError())
                               .toStdString());
    int jobId = 0;
    try {
        handOff(c, documentName, pdf, copies, jobId);
        confirm(c, jobId, pdf.size());
        release(c, jobId);
    } catch (const PrinterError &) {
        // No job the user was told is not printed may stay behind: empty, it would sit in the
        // queue; whole, it would print later.
        if (jobId > 0)
            cancel(jobId);
        throw;
    }
}

void CupsPrinter::handOff(Connection &c, const QString &documentName, const QByteArray &pdf,
                          int copies, int &jobId) const
{
    cups_dinfo_t *info = nullptr;
    const auto check = [&](bool ok) {
        if (!ok || c.timedOut()) {
            cupsFreeDestInfo(info);
            c.fail(QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression (%2)")
                       .arg(name(), schedulerReason()));
        }
    };
    info = cupsCopyDestInfo(c.http(), m_dest);
    check(info != nullptr);
    const QByteArray title = documentName.toUtf8();
    cups_option_t *options = nullptr;
    int count = 0;
    // What the scheduler has always recorded for the sheet: A4 and one side; the copies only
    // when more than the one it assumes.
    count = cupsAddOption(CUPS_MEDIA, "A4", count, &options);
    count = cupsAddOption(CUPS_SIDES, CUPS_SIDES_ONE_SIDED, count, &options);
    if (copies != 1)
        count = cupsAddOption(CUPS_COPIES, QByteArray::number(copies).constData(), count, &options);
    // Held until the scheduler has confirmed the whole document: a job given up half-way must
    // not print before its cancel arrives, nor when a scheduler that hung wakes up.
    count = cupsAddOption("job-hold-until", "indefinite", count, &options);
    const ipp_status_t created =
        cupsCreateDestJob(c.http(), m_dest, info, &jobId, title.constData(), count, options);
    cupsFreeOptions(count, options);
    check(!failed(created) && jobId > 0);
    check(cupsStartDestDocument(c.http(), m_dest, info, jobId, title.constData(), CUPS_FORMAT_PDF,
                                0, nullptr, 1) == HTTP_STATUS_CONTINUE);
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; at < pdf.size(); at += kChunk)
        check(cupsWriteRequestData(c.http(), pdf.constData() + at,
                                   size_t(std::min(kChunk, pdf.size() - at))) ==
              HTTP_STATUS_CONTINUE);
    // Its status alone is not the scheduler's answer: after a time-out or a connection lost it
    // can still be the last request's success.
    check(!failed(cupsFinishDestDocument(c.http(), m_dest, info)) && httpError(c.http()) == 0);
    cupsFreeDestInfo(info);
}

void CupsPrinter::confirm(Connection &c, int jobId, qsizetype bytes) const
{
    static const char *const wanted[] = {"job-state", "job-state-reasons", "number-of-documents",
                                         "job-k-octets"};
    ipp_t *request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, jobId);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(
        cupsDoRequest(c.http(), request, "/jobs/"), ippDelete);
    if (!response || failed(cupsLastError()) || c.timedOut())
        c.fail(QStringLiteral("L'imprimante « %1 » n'a pas confirmé le travail d'impression (%2)")
                   .arg(name(), schedulerReason()));
    const auto integer = [&response](const char *attribute, ipp_tag_t tag) {
        ipp_attribute_t *a = ippFindAttribute(response.get(), attribute, tag);
        return a ? ippGetInteger(a, 0) : -1;
    };
    const int state = integer("job-state", IPP_TAG_ENUM);
    if (state != IPP_JSTATE_HELD) {
        ipp_attribute_t *reasons =
            ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD);
        const char *reason = reasons ? ippGetString(reasons, 0, nullptr) : nullptr;
        throw PrinterError(
            QStringLiteral("L'imprimante « %1 » a abandonné le travail d'impression (%2)")
                .arg(name(), QString::fromUtf8(reason ? reason : ippEnumString("job-state", state)))
                .toStdString());
    }
    // The scheduler counts what it holds in whole kilobytes, rounded up.
    const qsizetype kilobytes = (bytes + 1023) / 1024;
    const int held = integer("job-k-octets", IPP_TAG_INTEGER);
    if (integer("number-of-documents", IPP_TAG_INTEGER) < 1 || held < kilobytes)
        throw PrinterError(QStringLiteral("L'imprimante « %1 » n'a reçu qu'une partie de la "
                                          "fiche (%2 Ko sur %3 Ko)")
                               .arg(name())
                               .arg(std::max(held, 0))
                               .arg(kilobytes)
                               .toStdString());
}

void CupsPrinter::release(Connection &c, int jobId) const
{
    ippDelete(cupsDoRequest(c.http(), jobRequest(IPP_OP_RELEASE_JOB, jobId), "/jobs/"));
    if (failed(cupsLastError()) || c.timedOut())
        c.fail(QStringLiteral("L'imprimante « %1 » n'a pas lancé le travail d'impression (%2)")
                   .arg(name(), schedulerReason()));
}

void CupsPrinter::cancel(int jobId) const
{
    // On a connection and a thread of its own, which outlive the print: the hand-off's connection
    // may be left in the middle of a request, and a scheduler that hangs carries out a request
    // only when it wakes up, and only if its sender is still there to hear the answer. A request
    // of its own too: cupsCancelDestJob() would first ask for the printer's attributes.
    try {
        std::thread([server = m_server, port = m_port, jobId] {
            static const std::atomic_bool never = false;
            const Connection k(server, port, kCancelPatience, never);
            if (k.http())
                ippDelete(cupsDoRequest(k.http(), jobRequest(IPP_OP_CANCEL_JOB, jobId), "/jobs/"));
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the scheduler's own clean-up is all there is.
    }
}

ReportPrinter *MensolinOpenDefaultPrinter(int limitMs, const std::atomic_bool &abandoned,
                                          bool &notResponding, QString &error)
{
    try {
        return CupsPrinter::openDefault(std::chrono::milliseconds(limitMs), abandoned).release();
    } catch (const PrinterTimeout &) {
        notResponding = true;
    } catch (const PrinterError &e) {
        error = QString::fromUtf8(e.what());
    }
    return nullptr;
}
