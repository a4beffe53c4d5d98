#include "TQuickRep.h"

#include "EPrinterError.h"
#include "TQRBand.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef MENSOLIN_HAVE_CUPS
#include <cups/cups.h>
#include <dlfcn.h>
#endif

namespace {

// Qt's CUPS engine hands the document to the scheduler inside QPainter::end() and drops the
// answer; libcups keeps it as this thread's last status. Empty when the job was taken.
// libcups is not linked (it brings gnutls, Kerberos and Avahi into every start-up): Qt's CUPS
// print plugin has loaded it by the time a job was handed over, and where it has not, no job
// went to a CUPS scheduler.
QString schedulerRefusal()
{
    QString refusal;
#ifdef MENSOLIN_HAVE_CUPS
    void *cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!cups)
        return refusal;
    const auto lastError = reinterpret_cast<decltype(&cupsLastError)>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(cups, "cupsLastErrorString"));
    if (lastError && lastErrorString && lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        refusal = QString::fromUtf8(lastErrorString());
    dlclose(cups);
#endif
    return refusal;
}

} // namespace

TQuickRep::TQuickRep(QWidget *parent) : QWidget(parent) {}

QList<TQRBand *> TQuickRep::bands() const
{
    return findChildren<TQRBand *>(QString(), Qt::FindDirectChildrenOnly);
}

void TQuickRep::render(QPainter &painter, const TQRBand &band)
{
    painter.save();
    const QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    band.print(painter);
    painter.restore();
}

void TQuickRep::needData(bool &moreData)
{
    if (OnNeedData)
        OnNeedData(this, moreData);
}

void TQuickRep::Print()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer QPrinter would quietly write a PDF file somewhere; the report
    // prints nothing instead.
    if (info.isNull())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        throw EPrinterError(QStringLiteral("L'imprimante « %1 » n'est pas disponible")
                                .arg(info.printerName())
                                .toStdString());
    PrintTo(printer);
}

void TQuickRep::PrintTo(QPrinter &printer)
{
    const QString name =
        printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    const auto fail = [&name](const QString &what) {
        return EPrinterError(what.arg(name).toStdString());
    };
    const QPageSize page(m_paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // Full-page mode: the items' millimetres count from the paper's corner, whatever margins
    // the printer's driver would round them to.
    printer.setFullPage(true);
    if (!printer.setPageLayout(
            QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter)))
        throw fail(QStringLiteral("L'imprimante « %1 » refuse le format de papier demandé"));
    printer.setCopyCount(m_copies);
    // A queue without a driver description reports grey-scale; the sheet's strips and bars
    // are colour.
    printer.setColorMode(QPrinter::Color);
    printer.setPaperSource(QPrinter::Auto);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(m_reportTitle);

    bool moreData = true;
    needData(moreData);
    if (!moreData)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw fail(QStringLiteral("Impossible de commencer l'impression sur « %1 »"));
    const QList<TQRBand *> list = bands();
    bool firstPage = true;
    while (moreData) {
        for (const TQRBand *band : list) {
            if (!firstPage && !printer.newPage()) {
                painter.end();
                throw fail(QStringLiteral("L'impression sur « %1 » a été interrompue"));
            }
            firstPage = false;
            render(painter, *band);
        }
        moreData = false;
        needData(moreData);
    }
    const bool ended = painter.end();
    const QString refusal =
        printer.outputFormat() == QPrinter::NativeFormat ? schedulerRefusal() : QString();
    if (!ended || printer.printerState() == QPrinter::Error || !refusal.isEmpty())
        throw fail(QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression") +
                   (refusal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(refusal)));
}
