#include "TImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

TImage::TImage(QWidget *parent) : QWidget(parent), m_renderer(new QSvgRenderer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TImage::setPicture(const QString &path)
{
    if (path == m_picture)
        return;
    m_picture = path;
    m_renderer->load(path);
    if (!m_pictureSize.isValid())
        m_pictureSize = m_renderer->defaultSize();
    m_cache = QPixmap();
    update();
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
    return QRect(QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2),
                 picture);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (!m_renderer->isValid())
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_cache.isNull() || m_cache.size() != size() * ratio ||
        m_cache.devicePixelRatio() != ratio) {
        m_cache = QPixmap(size() * ratio);
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        p.setRenderHint(QPainter::Antialiasing);
        m_renderer->render(&p, pictureRect(size(), m_pictureSize, m_center, m_stretch));
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache);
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
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
}
