/*
 * Draws an SVG picture into its box on the report page, converting its size from pixels to
 * millimetres.
 */
#include "TQRImage.h"

#include <QPainter>
#include <QSvgRenderer>

TQRImage::TQRImage(QWidget *parent) : TQRPrintable(parent) {}

void TQRImage::setPicture(const QString &path)
{
    if (path == m_picture)
        return;
    m_picture = path;
    delete m_renderer;
    m_renderer = path.isEmpty() ? nullptr : new QSvgRenderer(path, this);
    if (m_renderer && !m_pictureSize.isValid())
        m_pictureSize = m_renderer->defaultSize();
}

void TQRImage::print(QPainter &painter) const
{
    if (!m_renderer || !m_renderer->isValid())
        return;
    painter.save();
    painter.setClipRect(box(), Qt::IntersectClip);
    // Drawn from the box's top left at its own size: a larger picture is cut by the clip, not
    // shrunk.
    m_renderer->render(&painter, QRectF(box().topLeft(), QSizeF(m_pictureSize) * kMmPerPixel));
    painter.restore();
}
