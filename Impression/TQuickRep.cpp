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

void TQuickRep::render(QPainter &painter, const PrintSnapshot &snapshot) const
{
    for (const TQRBand *band : bands()) {
        painter.save();
        const QPaintDevice *device = painter.device();
        painter.scale(device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        band->print(painter, snapshot);
        painter.restore();
    }
}

void TQuickRep::Print(const PrintSnapshot &snapshot)
{
    if (const std::unique_ptr<TReportPrinter> printer = OpenDefaultPrinter())
        PrintTo(*printer, snapshot);
}

void TQuickRep::PrintTo(TReportPrinter &printer, const PrintSnapshot &snapshot)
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

    QPainter painter;
    if (!painter.begin(&printer.device()))
        throw fail(QStringLiteral("Impossible de commencer l'impression sur « %1 »"));
    render(painter, snapshot);
    const bool ended = painter.end();
    QString refusal;
    if (printer.refused(refusal) || !ended)
        throw fail(QStringLiteral("L'imprimante « %1 » a refusé le travail d'impression") +
                   (refusal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(refusal)));
}
