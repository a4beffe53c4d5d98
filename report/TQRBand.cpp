#include "TQRBand.h"

#include <QPainter>

TQRBand::TQRBand(QWidget *parent) : TQRPrintable(parent) {}

QList<TQRPrintable *> TQRBand::items() const
{
    return findChildren<TQRPrintable *>(QString(), Qt::FindDirectChildrenOnly);
}

void TQRBand::print(QPainter &painter, const PrintSnapshot &snapshot) const
{
    painter.fillRect(box(), m_color);
    for (const TQRPrintable *item : items())
        item->print(painter, snapshot);
}
