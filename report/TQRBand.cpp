/*
 * Paints a band and hands its painter and snapshot to its items.
 */
#include "report/TQRBand.h"

#include <QPainter>

TQRBand::TQRBand(QWidget *parent) : ReportItem(parent) {}

QList<ReportItem *> TQRBand::items() const
{
    // A nested band prints its own items; a recursive search would draw them twice.
    return findChildren<ReportItem *>(QString(), Qt::FindDirectChildrenOnly);
}

void TQRBand::print(QPainter &painter, const PrintSnapshot &snapshot) const
{
    painter.fillRect(box(), m_color);
    for (const ReportItem *item : items())
        item->print(painter, snapshot);
}
