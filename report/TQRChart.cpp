/*
 * Maps a chart laid out in whole pixels onto its millimetre box.
 */
#include "report/TQRChart.h"

#include "kit/TChart.h"

#include <QPainter>

TQRChart::TQRChart(QWidget *parent) : ReportItem(parent) {}

QSize TQRChart::layoutSize(const QSizeF &boxMm)
{
    return QSize(qRound(boxMm.width() / kMmPerPixel), qRound(boxMm.height() / kMmPerPixel));
}

void TQRChart::print(QPainter &painter, const PrintSnapshot &snapshot) const
{
    const QRectF b = box();
    const QSize size = layoutSize(b.size());
    // A side under half a pixel rounds to 0, which the scale below would divide by.
    if (size.isEmpty())
        return;
    painter.save();
    painter.setClipRect(b, Qt::IntersectClip);
    painter.fillRect(b, m_colours.ground);
    painter.translate(b.topLeft());
    // Makes up for the rounding: 100 mm gives 378 pixels, scaled by 100/378 to end at the box's
    // edge.
    painter.scale(b.width() / size.width(), b.height() / size.height());
    TChart::draw(painter, m_settings, snapshot.bars, size, m_colours);
    painter.restore();
}
