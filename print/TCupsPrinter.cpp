#include "TCupsPrinter.h"

#include "EPrinterError.h"
#include "EPrinterTimeout.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// How often libcups asks whether to keep waiting for the scheduler.
constexpr double kAskEverySeconds = 0.25;

// The scheduler's own reason for the last failure of this thread's libcups calls.
QString schedulerReason() { return QString::fromUtf8(cupsLastErrorString()); }

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// A connection of our own to the scheduler, every wait on it ending at the deadline or once the
// caller is abandoned: libcups calls keepWaiting() whenever it has waited kAskEverySeconds for
// an answer or for room to write, and gives up with an error when told to.
class Connection {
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

    // A short wait of its own for a last request (cancelling a job) after a refusal.
    void extend(std::chrono::milliseconds more) { m_deadline = Clock::now() + more; }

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

} // namespace

TCupsPrinter::TCupsPrinter(QByteArray server, int port, cups_dest_t *dest)
    : m_server(std::move(server)), m_port(port), m_dest(dest)
{
}

TCupsPrinter::~TCupsPrinter() { cupsFreeDests(1, m_dest); }

std::unique_ptr<TCupsPrinter> TCupsPrinter::openDefault(std::chrono::milliseconds limit,
                                                        const std::atomic_bool &abandoned)
{
    // Read here, on the thread that looks up: libcups keeps its settings per thread.
    const QByteArray server = cupsServer();
    const int port = ippPort();
    Connection c(server, port, limit, abandoned);
    if (c.timedOut())
        throw EPrinterTimeout();
    // No scheduler running: no default printer, as when none is chosen.
    if (!c.http())
        return nullptr;
    cups_dest_t *dest = cupsGetNamedDest(c.http(), nullptr, nullptr);
    if (c.timedOut()) {
        cupsFreeDests(dest ? 1 : 0, dest);
        throw EPrinterTimeout();
    }
    if (dest)
        return std::unique_ptr<TCupsPrinter>(new TCupsPrinter(server, port, dest));
    const ipp_status_t status = cupsLastError();
    if (failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND)
        throw EPrinterError(QStringLiteral("L'imprimante par défaut ne peut pas être trouvée (%1)")
                                .arg(schedulerReason())
                                .toStdString());
    return nullptr;
}

QString TCupsPrinter::name() const { return QString::fromUtf8(m_dest->name); }

void TCupsPrinter::submit(const QString &documentName, const QByteArray &pdf, int copies,
                          std::chrono::milliseconds limit, const std::atomic_bool &abandoned)
{
    Connection c(m_server, m_port, limit, abandoned);
    if (c.timedOut())
        throw EPrinterTimeout();
    if (!c.http())
        throw EPrinterError(QStringLiteral("L'imprimante « %1 » ne peut pas être jointe (%2)")
                                .arg(name(), c.connectError())
                                .toStdString());

    int jobId = 0;
    cups_dinfo_t *info = nullptr;
    // After every step: the scheduler's reason is read at once, before the cancel of a job
    // begun replaces it. A job whose hand-off timed out is not cancelled: the scheduler would
    // not answer that either, and the job has no document.
    const auto fail = [&] {
        if (c.timedOut()) {
            cupsFreeDestInfo(info);
            throw EPrinterTimeout();
        }
        const QString reason = schedulerReason();
        if (jobId > 0) {
            c.extend(std::chrono::seconds(2));
            cupsCancelDestJob(c.http(), m_dest, jobId);
        }
        cupsFreeDestInfo(info);
        throw EPrinterError(
            QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression (%2)")
                .arg(name(), reason)
                .toStdString());
    };

    info = cupsCopyDestInfo(c.http(), m_dest);
    if (!info || c.timedOut())
        fail();
    const QByteArray title = documentName.toUtf8();
    cups_option_t *options = nullptr;
    int count = 0;
    // What the scheduler has always recorded for the sheet: A4 and one side; the copies only
    // when more than the one it assumes.
    count = cupsAddOption(CUPS_MEDIA, "A4", count, &options);
    count = cupsAddOption(CUPS_SIDES, CUPS_SIDES_ONE_SIDED, count, &options);
    if (copies != 1)
        count = cupsAddOption(CUPS_COPIES, QByteArray::number(copies).constData(), count, &options);
    const ipp_status_t created =
        cupsCreateDestJob(c.http(), m_dest, info, &jobId, title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (failed(created) || jobId <= 0 || c.timedOut())
        fail();
    if (cupsStartDestDocument(c.http(), m_dest, info, jobId, title.constData(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1) != HTTP_STATUS_CONTINUE ||
        c.timedOut())
        fail();
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; at < pdf.size(); at += kChunk)
        if (cupsWriteRequestData(c.http(), pdf.constData() + at,
                                 size_t(std::min(kChunk, pdf.size() - at))) !=
                HTTP_STATUS_CONTINUE ||
            c.timedOut())
            fail();
    if (failed(cupsFinishDestDocument(c.http(), m_dest, info)))
        fail();
    cupsFreeDestInfo(info);
}

TReportPrinter *MensolinOpenDefaultPrinter(int limitMs, const std::atomic_bool &abandoned,
                                           bool &notResponding, QString &error)
{
    try {
        return TCupsPrinter::openDefault(std::chrono::milliseconds(limitMs), abandoned).release();
    } catch (const EPrinterTimeout &) {
        notResponding = true;
    } catch (const EPrinterError &e) {
        error = QString::fromUtf8(e.what());
    }
    return nullptr;
}
