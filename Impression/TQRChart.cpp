/*
 * Prints the child chart by laying it out in whole pixels and letting the painter's scale fit that
 * layout into the millimetre box; with no child chart, or a box that rounds to no pixels, nothing
 * is drawn.
 */
#include "TQRChart.h"

#include "TQRDBChart.h"

#include <QPainter>

TQRChart::TQRChart(QWidget *parent) : TQRPrintable(parent) {}

TQRDBChart *TQRChart::Chart() const
{
    return findChild<TQRDBChart *>(QString(), Qt::FindDirectChildrenOnly);
}

QSize TQRChart::layoutSize(const QSizeF &boxMm)
{
    return QSize(qRound(boxMm.width() / kMmPerPixel), qRound(boxMm.height() / kMmPerPixel));
}

void TQRChart::print(QPainter &painter) const
{
    const TQRDBChart *chart = Chart();
    if (!chart)
        return;
    const QRectF b = box();
    const QSize size = layoutSize(b.size());
    if (size.isEmpty())
        return;
    painter.save();
    painter.setClipRect(b, Qt::IntersectClip);
    painter.fillRect(b, chart->color());
    painter.translate(b.topLeft());
    // Dividing by the rounded size makes the layout end exactly on the box's edges: a 100 mm box
    // gives 378 pixels of 100/378 mm each.
    painter.scale(b.width() / size.width(), b.height() / size.height());
    chart->draw(painter, size);
    painter.restore();
}
