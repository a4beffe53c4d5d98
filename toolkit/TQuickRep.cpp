#include "TQuickRep.h"

#include "EPrinterError.h"
#include "TQRBand.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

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
    const QString name = printer.printerName().isEmpty() ? printer.outputFileName()
                                                         : printer.printerName();
    const auto fail = [&name](const QString &what) {
        return EPrinterError(what.arg(name).toStdString());
    };
    const QPageSize page(m_paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // Full-page mode: the items' millimetres count from the paper's corner, whatever margins
    // the printer's driver would round them to.
    printer.setFullPage(true);
    if (!printer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(),
                                           QPageLayout::Millimeter)))
        throw fail(QStringLiteral("L'imprimante « %1 » refuse le format de papier demandé"));
    printer.setCopyCount(m_copies);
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
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw fail(QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression"));
}
