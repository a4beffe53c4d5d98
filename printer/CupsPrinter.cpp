#include "printer/CupsPrinter.h"

#include "printer/CupsConnection.h"
#include "printer/IppRequests.h"
#include "printer/JobReaper.h"
#include "printer/PrinterError.h"
#include "printer/PrinterTimeout.h"
#include "printer/PrinterUnconfirmed.h"

#include <QUuid>

#include <cups/cups.h>

#include <algorithm>
#include <iterator>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

CupsPrinter::CupsPrinter(QByteArray server, int port, cups_dest_t *dest, const PrintLimits &limits)
    : m_server(std::move(server)), m_port(port), m_dest(dest), m_limits(limits)
{
}

CupsPrinter::~CupsPrinter() { cupsFreeDests(1, m_dest); }

std::unique_ptr<CupsPrinter> CupsPrinter::openDefault(const PrintLimits &limits,
                                                      const std::atomic_bool &abandoned)
{
    // Read here, on the thread that looks up: libcups keeps its settings per thread.
    const QByteArray server = cupsServer();
    const int port = ippPort();
    const CupsConnection c(server, port, Clock::now() + limits.lookup, abandoned);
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
        return std::unique_ptr<CupsPrinter>(new CupsPrinter(server, port, dest, limits));
    const ipp_status_t status = cupsLastError();
    if (failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND)
        throw PrinterError(QStringLiteral("L'imprimante par défaut ne peut pas être trouvée (%1)")
                               .arg(c.failureReason())
                               .toStdString());
    return nullptr;
}

QString CupsPrinter::name() const { return QString::fromUtf8(m_dest->name); }

void CupsPrinter::submit(const QString &documentName, const QByteArray &pdf, int copies,
                         std::chrono::milliseconds limit, const std::atomic_bool &abandoned)
{
    // The last fifth of the wait is kept for asking, on a fresh connection, how a hand-off that
    // failed after the release was sent has ended.
    const Clock::time_point end = Clock::now() + limit;
    CupsConnection c(m_server, m_port, end - limit / 5, abandoned);
    if (c.timedOut())
        throw PrinterTimeout();
    if (!c.http())
        throw PrinterError(QStringLiteral("L'imprimante « %1 » ne peut pas être jointe (%2)")
                               .arg(name(), c.connectError())
                               .toStdString());
    const char *uri = cupsGetOption("printer-uri-supported", m_dest->num_options, m_dest->options);
    MadeJob job{m_server, m_port, uri ? QByteArray(uri) : QByteArray(),
                QUuid::createUuid().toByteArray(QUuid::WithoutBraces).prepend("urn:uuid:"), 0};
    std::uint64_t ticket = 0;
    bool releaseSent = false;
    try {
        handOff(c, documentName, pdf, copies, job, ticket);
        confirm(c, job.id, pdf.size());
        releaseSent = true;
        release(c, job.id);
    } catch (const PrinterError &) {
        if (ticket == 0)
            throw;
        // Until the release is sent the job cannot print. Once it is, a time-out or a lost
        // answer says nothing of the job: the page may already be on paper.
        if (releaseSent) {
            switch (JobReaper::stateOf(job, end, abandoned)) {
            case JobReaper::State::Released:
                JobReaper::forget(ticket);
                return;
            case JobReaper::State::Unknown:
                JobReaper::reap(ticket, m_limits.cancelRetry);
                throw PrinterUnconfirmed();
            default:
                break;
            }
        }
        JobReaper::reap(ticket, m_limits.cancelRetry);
        throw;
    }
    JobReaper::forget(ticket);
}

void CupsPrinter::handOff(CupsConnection &c, const QString &documentName, const QByteArray &pdf,
                          int copies, MadeJob &job, std::uint64_t &ticket) const
{
    cups_dinfo_t *info = nullptr;
    const auto check = [&](bool ok) {
        if (!ok || c.timedOut()) {
            cupsFreeDestInfo(info);
            c.fail(QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression (%2)")
                       .arg(name(), c.failureReason()));
        }
    };
    info = cupsCopyDestInfo(c.http(), m_dest);
    check(info != nullptr && !job.printerUri.isEmpty());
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
    // The request cupsCreateDestJob() would make, with our own identity for the job: the one
    // thing by which it can be found when the answer to its creation is lost.
    ipp_t *request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 job.printerUri.constData());
    asUser(request);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    cupsFreeOptions(count, options);
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_URI, "job-uuid", nullptr, job.uuid.constData());
    char resource[HTTP_MAX_URI] = "/";
    char scheme[32], user[256], host[HTTP_MAX_HOST];
    int port = 0;
    httpSeparateURI(HTTP_URI_CODING_ALL, job.printerUri.constData(), scheme, sizeof scheme, user,
                    sizeof user, host, sizeof host, &port, resource, sizeof resource);
    // Watched from before it exists: an exit from here on cancels it while it is held.
    ticket = JobReaper::watch(job, m_limits.exitCancel);
    const std::unique_ptr<ipp_t, decltype(&ippDelete)> created(
        cupsDoRequest(c.http(), request, resource), ippDelete);
    ipp_attribute_t *id =
        created ? ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    check(created && !failed(cupsLastError()) && id && ippGetInteger(id, 0) > 0);
    job.id = ippGetInteger(id, 0);
    JobReaper::setId(ticket, job.id);
    check(cupsStartDestDocument(c.http(), m_dest, info, job.id, title.constData(), CUPS_FORMAT_PDF,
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

void CupsPrinter::confirm(CupsConnection &c, int jobId, qsizetype bytes) const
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
                   .arg(name(), c.failureReason()));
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

void CupsPrinter::release(CupsConnection &c, int jobId) const
{
    const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(
        cupsDoRequest(c.http(), jobRequest(IPP_OP_RELEASE_JOB, jobId), "/jobs/"), ippDelete);
    if (!response || failed(cupsLastError()) || c.timedOut())
        c.fail(QStringLiteral("L'imprimante « %1 » n'a pas lancé le travail d'impression (%2)")
                   .arg(name(), c.failureReason()));
}

ReportPrinter *MensolinOpenDefaultPrinter(const PrintLimits &limits,
                                          const std::atomic_bool &abandoned, bool &notResponding,
                                          QString &error)
{
    try {
        return CupsPrinter::openDefault(limits, abandoned).release();
    } catch (const PrinterTimeout &) {
        notResponding = true;
    } catch (const PrinterError &e) {
        error = QString::fromUtf8(e.what());
    }
    return nullptr;
}
