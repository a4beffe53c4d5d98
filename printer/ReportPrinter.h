#pragma once
// ReportPrinter: a printer as TQuickRep sees it, taking one finished PDF document as one job.
// The implementation on libcups lives in the printing module (CupsPrinter), which
// openDefaultPrinter() opens with QLibrary at the first print, so that no start-up pays for it.
//
// Every wait on the printing system is bounded: a scheduler that hangs must not freeze the
// window. The look-up and the hand-off run off the GUI thread (PrinterWait), which keeps
// painting meanwhile.

#include "printer/PrintLimits.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // The name failures are reported under.
    virtual QString name() const = 0;
    // Hands `pdf` to the printer as one job named `documentName`, giving up after `limit` or
    // as soon as `abandoned` is set. Blocks; runs off the GUI thread and touches nothing of it.
    // Throws PrinterError with the printing system's own reason, PrinterTimeout when it
    // stopped answering or the wait gave up, PrinterUnconfirmed when the job may have been let
    // go but the printing system cannot say whether it prints.
    virtual void submit(const QString &documentName, const QByteArray &pdf, int copies,
                        std::chrono::milliseconds limit, const std::atomic_bool &abandoned) = 0;
};

// The system's default printer; null when there is none (none installed, none chosen as
// default, no scheduler running). Throws PrinterError when the printing module cannot be loaded
// or the default printer cannot be used, PrinterTimeout when the scheduler does not answer
// within the lookup limit of printLimits().
std::shared_ptr<ReportPrinter> openDefaultPrinter();

// Opens the printing module now, ahead of a print that may follow; quietly, as a failure is
// told by the print itself.
void preloadPrintingModule();

// The printing module's one entry point, looked up by this name: blocks for at most
// `limits.lookup`, less when `abandoned` is set; the printer keeps the other limits for its jobs.
// Null with `error` empty and `notResponding` false when there is no default printer.
#define MENSOLIN_OPEN_DEFAULT_PRINTER "MensolinOpenDefaultPrinter"
using OpenPrinterEntry = ReportPrinter *(*)(const PrintLimits &limits,
                                            const std::atomic_bool &abandoned, bool &notResponding,
                                            QString &error);
