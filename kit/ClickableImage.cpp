#include "kit/ClickableImage.h"

#include "kit/Prerendered.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The build's pixels of ":/assets/logo.svg" at ratio 2 are ":/assets/prerendered/logo@2x.argb";
// a null image where there is none.
QImage prerendered(const QString &picture, qreal ratio)
{
    if (picture.isEmpty())
        return QImage();
    const QFileInfo info(picture);
    QImage image = prerenderedImage(QStringLiteral("%1/prerendered/%2@%3x.argb")
                                        .arg(info.path(), info.completeBaseName())
                                        .arg(ratio));
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

ClickableImage::ClickableImage(QWidget *parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A picture is clicked with the mouse only; the keyboard's focus stays on the fields.
    setFocusPolicy(Qt::NoFocus);
}

ClickableImage::~ClickableImage() = default;

void ClickableImage::setPicture(const QString &path)
{
    if (path == m_picture)
        return;
    m_picture = path;
    m_renderer.reset();
    m_naturalSize.reset();
    m_cache = QImage();
    update();
}

QSize ClickableImage::pictureSize() const
{
    return m_pictureSize.isValid() ? m_pictureSize : naturalSize();
}

// The build's copy for this screen gives the size without parsing the vectors, and is kept for
// the first paint.
QSize ClickableImage::naturalSize() const
{
    if (!m_naturalSize) {
        const QImage copy = prerendered(m_picture, devicePixelRatioF());
        if (!copy.isNull()) {
            m_naturalSize = copy.deviceIndependentSize().toSize();
            m_cache = copy;
        } else {
            m_naturalSize =
                renderer() && renderer()->isValid() ? renderer()->defaultSize() : QSize();
        }
    }
    return *m_naturalSize;
}

QSvgRenderer *ClickableImage::renderer() const
{
    if (!m_renderer && !m_picture.isEmpty())
        m_renderer = std::make_unique<QSvgRenderer>(m_picture);
    return m_renderer.get();
}

QImage ClickableImage::renderPicture(const QSize &size, qreal ratio) const
{
    if (size == naturalSize()) {
        const QImage copy = prerendered(m_picture, ratio);
        if (!copy.isNull())
            return copy;
    }
    QSvgRenderer *svg = renderer();
    if (!svg || !svg->isValid() || size.isEmpty())
        return QImage();
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    svg->render(&p, QRectF(QPointF(0, 0), size));
    return picture;
}

void ClickableImage::setPictureSize(const QSize &size)
{
    if (size == m_pictureSize)
        return;
    m_pictureSize = size;
    m_cache = QImage();
    update();
}

void ClickableImage::setCenter(bool center)
{
    if (center == m_center)
        return;
    m_center = center;
    m_cache = QImage();
    update();
}

void ClickableImage::setStretch(bool stretch)
{
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    m_cache = QImage();
    update();
}

QRect ClickableImage::pictureRect(const QSize &box, const QSize &picture, bool center, bool stretch)
{
    if (stretch)
        return QRect(QPoint(0, 0), box);
    if (!center)
        return QRect(QPoint(0, 0), picture);
    return QRect(QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2),
                 picture);
}

void ClickableImage::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QRect place = pictureRect(size(), pictureSize(), m_center, m_stretch);
    if (m_cache.isNull() || m_cache.devicePixelRatio() != ratio ||
        m_cache.deviceIndependentSize() != QSizeF(place.size()))
        m_cache = renderPicture(place.size(), ratio);
    if (m_cache.isNull())
        return;
    QPainter p(this);
    p.drawImage(place.topLeft(), m_cache);
}

// QAbstractButton paints at once on press and on release, to show a sunken button: a picture
// looks the same up and down, and those two paints (and, on X11, their flushes to the server)
// would only slow every click. The down state, the signals and the hit test are the button's.
void ClickableImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !hitButton(event->position().toPoint())) {
        event->ignore();
        return;
    }
    setDown(true);
    Q_EMIT pressed();
}

void ClickableImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isDown()) {
        event->ignore();
        return;
    }
    setDown(false);
    Q_EMIT released();
    if (hitButton(event->position().toPoint()))
        Q_EMIT clicked(isChecked());
    else
        event->ignore();
}
