#pragma once
// The printing module, loaded at the first print (see TReportPrinter.h): the default printer
// through libcups, and the module's entry point that finds it.
//
// TCupsPrinter: one destination of one scheduler. Each call opens a connection of its own, so
// that its waits are bounded by its own timeout and nothing is shared with another thread.

#include "TReportPrinter.h"

#include <QByteArray>

#include <chrono>
#include <memory>

struct cups_dest_s;

class TCupsPrinter : public TReportPrinter {
public:
    // The scheduler's default destination; null when there is none. Throws EPrinterTimeout when
    // the scheduler does not answer within `limit`, EPrinterError on any other failure.
    static std::unique_ptr<TCupsPrinter> openDefault(std::chrono::milliseconds limit,
                                                     const std::atomic_bool &abandoned);

    TCupsPrinter(const TCupsPrinter &) = delete;
    TCupsPrinter &operator=(const TCupsPrinter &) = delete;
    ~TCupsPrinter() override;

    QString name() const override;
    void submit(const QString &documentName, const QByteArray &pdf, int copies,
                std::chrono::milliseconds limit, const std::atomic_bool &abandoned) override;

private:
    TCupsPrinter(QByteArray server, int port, cups_dest_s *dest);

    // The scheduler the destination was found on; the job goes to the same one.
    QByteArray m_server;
    int m_port;
    cups_dest_s *m_dest;
};

extern "C" Q_DECL_EXPORT TReportPrinter *
MensolinOpenDefaultPrinter(int limitMs, const std::atomic_bool &abandoned, bool &notResponding,
                           QString &error);
