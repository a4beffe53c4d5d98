#include "TQuickRep.h"

#include "EPrinterError.h"
#include "TQRBand.h"
#include "TReportPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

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
    if (const std::unique_ptr<TReportPrinter> printer = OpenDefaultPrinter())
        PrintTo(*printer);
}

void TQuickRep::PrintTo(TReportPrinter &printer)
{
    const QString name = printer.name();
    const auto fail = [&name](const QString &what) {
        return EPrinterError(what.arg(name).toStdString());
    };
    const QPageSize page(m_paperSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (!printer.setUp(
            QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter),
            m_copies, m_reportTitle))
        throw fail(QStringLiteral("L'imprimante « %1 » refuse le format de papier demandé"));

    bool moreData = true;
    needData(moreData);
    if (!moreData)
        return;
    QPainter painter;
    if (!painter.begin(&printer.device()))
        throw fail(QStringLiteral("Impossible de commencer l'impression sur « %1 »"));
    const QList<TQRBand *> list = bands();
    bool firstPage = true;
    while (moreData) {
        for (const TQRBand *band : list) {
            if (!firstPage && !printer.device().newPage()) {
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
    QString refusal;
    if (printer.refused(refusal) || !ended)
        throw fail(QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression") +
                   (refusal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(refusal)));
}
