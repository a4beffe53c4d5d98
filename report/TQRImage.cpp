/*
 * Loads an SVG on demand and keeps its renderer until the path changes.
 */
#include "report/TQRImage.h"

#include <QPainter>
#include <QSvgRenderer>

TQRImage::TQRImage(QWidget *parent) : ReportItem(parent) {}

// Defined here because the unique_ptr can delete a QSvgRenderer only where its type is complete.
TQRImage::~TQRImage() = default;

void TQRImage::setPicture(const QString &path)
{
    if (path == m_picture)
        return;
    m_picture = path;
    // The next renderer() call loads the new path; a size set by setPictureSize stays.
    m_renderer.reset();
}

QSize TQRImage::pictureSize() const
{
    if (m_pictureSize.isValid())
        return m_pictureSize;
    const QSvgRenderer *svg = renderer();
    return svg ? svg->defaultSize() : QSize();
}

// The vectors are parsed at the first print, not when the sheet is created.
QSvgRenderer *TQRImage::renderer() const
{
    if (!m_renderer && !m_picture.isEmpty())
        m_renderer = std::make_unique<QSvgRenderer>(m_picture);
    return m_renderer.get();
}

void TQRImage::print(QPainter &painter, const PrintSnapshot &) const
{
    QSvgRenderer *svg = renderer();
    // A file that failed to load keeps its invalid renderer, so it prints nothing and isn't read
    // again.
    if (!svg || !svg->isValid())
        return;
    painter.save();
    painter.setClipRect(box(), Qt::IntersectClip);
    svg->render(&painter, QRectF(box().topLeft(), QSizeF(pictureSize()) * kMmPerPixel));
    painter.restore();
}
