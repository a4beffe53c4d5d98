/*
 * Shows an SVG picture and emits clicked() for a left click. A bitmap prerendered for the screen's
 * ratio is preferred, and the vectors are parsed only when it is missing or does not fit the
 * wanted size. paintEvent() places the picture with pictureRect() and gets its pixels from
 * renderPicture() into a cache, which the setters drop when they change what is drawn.
 */
#include "TImage.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace {

// The build's rendering of ":/assets/logo.svg" at ratio 2 is ":/assets/prerendered/logo@2x.png".
// Read as PNG only: a reader left to guess the format would load every image plugin first.
std::unique_ptr<QImageReader> prerendered(const QString &picture, qreal ratio)
{
    const QFileInfo info(picture);
    auto reader = std::make_unique<QImageReader>(QStringLiteral("%1/prerendered/%2@%3x.png")
                                                     .arg(info.path(), info.completeBaseName())
                                                     .arg(ratio),
                                                 "png");
    reader->setAutoDetectImageFormat(false);
    return reader;
}

} // namespace

TImage::TImage(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void TImage::setPicture(const QString &path)
{
    if (path == m_picture)
        return;
    m_picture = path;
    delete m_renderer;
    m_renderer = nullptr;
    // The copy's header gives the size without parsing the vectors.
    m_naturalSize = prerendered(path, 1)->size();
    // Without a copy the size comes from the SVG itself, which makes renderer() parse it now.
    if (!m_naturalSize.isValid() && !path.isEmpty() && renderer()->isValid())
        m_naturalSize = renderer()->defaultSize();
    // A size that is already valid, such as one left by an earlier picture, is kept, and the new
    // picture is drawn at it.
    if (!m_pictureSize.isValid())
        m_pictureSize = m_naturalSize;
    m_cache = QPixmap();
    update();
}

QSvgRenderer *TImage::renderer()
{
    if (!m_renderer)
        m_renderer = new QSvgRenderer(m_picture, this);
    return m_renderer;
}

QPixmap TImage::renderPicture(const QSize &size, qreal ratio)
{
    // A copy serves the natural size only. A missing one loads as a null pixmap, fails the size
    // test and falls through to the vectors; at ratio 2 a 100x50 picture needs 200x100 pixels.
    if (size == m_naturalSize) {
        QPixmap copy = QPixmap::fromImageReader(prerendered(m_picture, ratio).get());
        if (copy.size() == size * ratio) {
            copy.setDevicePixelRatio(ratio);
            return copy;
        }
    }
    if (m_picture.isEmpty() || !renderer()->isValid() || size.isEmpty())
        return QPixmap();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    renderer()->render(&p, QRectF(QPointF(0, 0), size));
    return picture;
}

void TImage::setPictureSize(const QSize &size)
{
    if (size == m_pictureSize)
        return;
    m_pictureSize = size;
    m_cache = QPixmap();
    update();
}

void TImage::setCenter(bool center)
{
    if (center == m_center)
        return;
    m_center = center;
    m_cache = QPixmap();
    update();
}

void TImage::setStretch(bool stretch)
{
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    m_cache = QPixmap();
    update();
}

QRect TImage::pictureRect(const QSize &box, const QSize &picture, bool center, bool stretch)
{
    if (stretch)
        return QRect(QPoint(0, 0), box);
    if (!center)
        return QRect(QPoint(0, 0), picture);
    // A picture larger than the box gets a negative offset and loses both sides evenly: 140 in a
    // box of 100 starts at -20.
    return QRect(QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2),
                 picture);
}

void TImage::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QRect place = pictureRect(size(), m_pictureSize, m_center, m_stretch);
    // A resize or a move to a screen of another ratio passes through no setter that drops the
    // cache, so both are checked here.
    if (m_cache.isNull() || m_cache.devicePixelRatio() != ratio ||
        m_cache.deviceIndependentSize() != QSizeF(place.size()))
        m_cache = renderPicture(place.size(), ratio);
    if (m_cache.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(place.topLeft(), m_cache);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt sends the release here even when the pointer has left the widget, so it counts only
    // inside, and after a press that began here.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}
