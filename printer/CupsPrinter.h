#pragma once
// The printing module, loaded at the first print (see ReportPrinter.h): the default printer
// through libcups, and the module's entry point that finds it.
//
// CupsPrinter: one destination of one scheduler. Each call opens a connection of its own, so
// that its waits are bounded by its own timeout and nothing is shared with another thread. A job
// is created held and let go only once the scheduler has confirmed the whole document; on any
// failure a job that exists is cancelled, so that none the user was told is not printed stays
// queued or prints later.

#include "printer/ReportPrinter.h"

#include <QByteArray>

#include <chrono>
#include <memory>

struct cups_dest_s;

class CupsPrinter : public ReportPrinter {
public:
    // The scheduler's default destination; null when there is none. Throws PrinterTimeout when
    // the scheduler does not answer within `limit`, PrinterError on any other failure.
    static std::unique_ptr<CupsPrinter> openDefault(std::chrono::milliseconds limit,
                                                    const std::atomic_bool &abandoned);

    CupsPrinter(const CupsPrinter &) = delete;
    CupsPrinter &operator=(const CupsPrinter &) = delete;
    ~CupsPrinter() override;

    QString name() const override;
    void submit(const QString &documentName, const QByteArray &pdf, int copies,
                std::chrono::milliseconds limit, const std::atomic_bool &abandoned) override;

private:
    class Connection;

    CupsPrinter(QByteArray server, int port, cups_dest_s *dest);
    // The job, created, given the document and closed; `jobId` as soon as it exists.
    void handOff(Connection &c, const QString &documentName, const QByteArray &pdf, int copies,
                 int &jobId) const;
    // The job, held, is let go only once the scheduler says it holds the whole document: the
    // last call's status may be a leftover after a time-out or a connection lost.
    void confirm(Connection &c, int jobId, qsizetype bytes) const;
    void release(Connection &c, int jobId) const;
    void cancel(int jobId) const;

    // The scheduler the destination was found on; the job goes to the same one.
    QByteArray m_server;
    int m_port;
    cups_dest_s *m_dest;
};

extern "C" Q_DECL_EXPORT ReportPrinter *
MensolinOpenDefaultPrinter(int limitMs, const std::atomic_bool &abandoned, bool &notResponding,
                           QString &error);
