#pragma once
// TReportPrinter: a printer as TQuickRep sees it, one job on a paged device. Qt's print support
// (QPrinter, its CUPS plugin and the CUPS client libraries) is loaded only when a report is
// first printed: the implementation on QPrinter lives in the printing module (TPrinterAdapter),
// which OpenDefaultPrinter() opens then, so that no start-up pays for it.

#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;

class TReportPrinter {
public:
    virtual ~TReportPrinter() = default;

    // The name failures are reported under: the queue's, or the output file's.
    virtual QString name() const = 0;
    // Sets up one job: the whole sheet (no margins kept back by the driver), the layout, the
    // copies, colour, one side, all pages and the document name. False when the printer does
    // not take the layout.
    virtual bool setUp(const QPageLayout &layout, int copies, const QString &documentName) = 0;
    virtual QPagedPaintDevice &device() = 0;
    // Once the painter has ended: whether the printing system refused the job, with its reason
    // when it gave one.
    virtual bool refused(QString &reason) const = 0;
};

// The system's default printer; null when there is none. Throws EPrinterError when the printing
// module cannot be loaded or the default printer cannot be used.
std::unique_ptr<TReportPrinter> OpenDefaultPrinter();

// The printing module's one entry point, looked up by this name.
#define MENSOLIN_OPEN_DEFAULT_PRINTER "MensolinOpenDefaultPrinter"
using TOpenDefaultPrinter = TReportPrinter *(*)(QString &error);
