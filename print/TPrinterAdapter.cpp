#include "TPrinterAdapter.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

// Qt's CUPS engine hands the document to the scheduler inside QPainter::end() and drops the
// answer; libcups keeps it as this thread's last status. Empty when the job was taken.
QString schedulerRefusal()
{
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE
               ? QString::fromUtf8(cupsLastErrorString())
               : QString();
}

} // namespace

TPrinterAdapter::TPrinterAdapter(QPrinter &printer) : m_printer(printer) {}

TPrinterAdapter::TPrinterAdapter(std::unique_ptr<QPrinter> printer)
    : m_owned(std::move(printer)), m_printer(*m_owned)
{
}

TPrinterAdapter::~TPrinterAdapter() = default;

QString TPrinterAdapter::name() const
{
    return m_printer.printerName().isEmpty() ? m_printer.outputFileName() : m_printer.printerName();
}

bool TPrinterAdapter::setUp(const QPageLayout &layout, int copies, const QString &documentName)
{
    // Full-page mode: the items' millimetres count from the paper's corner, whatever margins
    // the printer's driver would round them to.
    m_printer.setFullPage(true);
    if (!m_printer.setPageLayout(layout))
        return false;
    m_printer.setCopyCount(copies);
    // A queue without a driver description reports grey-scale; the sheet's strips and bars
    // are colour.
    m_printer.setColorMode(QPrinter::Color);
    m_printer.setPaperSource(QPrinter::Auto);
    m_printer.setDuplex(QPrinter::DuplexNone);
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setDocName(documentName);
    return true;
}

QPagedPaintDevice &TPrinterAdapter::device() { return m_printer; }

bool TPrinterAdapter::refused(QString &reason) const
{
    reason = m_printer.outputFormat() == QPrinter::NativeFormat ? schedulerRefusal() : QString();
    return m_printer.printerState() == QPrinter::Error || !reason.isEmpty();
}

TReportPrinter *MensolinOpenDefaultPrinter(QString &error)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer QPrinter would quietly write a PDF file somewhere; the report
    // prints nothing instead.
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid() || printer->outputFormat() != QPrinter::NativeFormat) {
        error = QStringLiteral("L'imprimante « %1 » n'est pas disponible").arg(info.printerName());
        return nullptr;
    }
    return new TPrinterAdapter(std::move(printer));
}
