#pragma once
// The printing module, loaded at the first print (see ReportPrinter.h): the default printer
// through libcups, and the module's entry point that finds it.
//
// CupsPrinter: one destination of one scheduler. Each call opens a connection of its own, so
// that its waits are bounded by its own timeout and nothing is shared with another thread. A job
// is created held, under an identity of ours, and let go only once the scheduler has confirmed
// the whole document. A print is reported as it happened: when a step fails after the release
// may have reached the scheduler, the job's state is asked again on a fresh connection before
// anything is said; and every job that did not complete is cancelled (JobReaper), so that none
// the user was told is not printed stays queued or prints later.

#include "printer/ReportPrinter.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <memory>

struct cups_dest_s;
class CupsConnection;
struct MadeJob;

class CupsPrinter : public ReportPrinter {
public:
    // The scheduler's default destination; null when there is none. Throws PrinterTimeout when
    // the scheduler does not answer within the lookup limit, PrinterError on any other failure.
    static std::unique_ptr<CupsPrinter> openDefault(const PrintLimits &limits,
                                                    const std::atomic_bool &abandoned);

    CupsPrinter(const CupsPrinter &) = delete;
    CupsPrinter &operator=(const CupsPrinter &) = delete;
    ~CupsPrinter() override;

    QString name() const override;
    void submit(const QString &documentName, const QByteArray &pdf, int copies,
                std::chrono::milliseconds limit, const std::atomic_bool &abandoned) override;

private:
    CupsPrinter(QByteArray server, int port, cups_dest_s *dest, const PrintLimits &limits);
    // The job, created held under `job`'s identity, given the document and closed; `ticket`
    // watches it from just before its creation, `job.id` as soon as the scheduler says it.
    void handOff(CupsConnection &c, const QString &documentName, const QByteArray &pdf, int copies,
                 MadeJob &job, std::uint64_t &ticket) const;
    // The job, held, is let go only once the scheduler says it holds the whole document: the
    // last call's status may be a leftover after a time-out or a connection lost.
    void confirm(CupsConnection &c, int jobId, qsizetype bytes) const;
    void release(CupsConnection &c, int jobId) const;

    // The scheduler the destination was found on; the job goes to the same one.
    QByteArray m_server;
    int m_port;
    cups_dest_s *m_dest;
    PrintLimits m_limits;
};

extern "C" Q_DECL_EXPORT ReportPrinter *
MensolinOpenDefaultPrinter(const PrintLimits &limits, const std::atomic_bool &abandoned,
                           bool &notResponding, QString &error);
