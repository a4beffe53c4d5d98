#include "kit/PrerenderedIcon.h"

#include "kit/Prerendered.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

PrerenderedIcon::PrerenderedIcon(QString path, QList<int> sizes)
    : m_path(std::move(path)), m_sizes(std::move(sizes))
{
    std::sort(m_sizes.begin(), m_sizes.end());
}

QPixmap PrerenderedIcon::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    if (m_sizes.isEmpty() || size.isEmpty())
        return QPixmap();
    // The smallest size that covers the one asked for, else the largest, scaled to fit.
    const int side = std::max(size.width(), size.height());
    const auto covering = std::lower_bound(m_sizes.cbegin(), m_sizes.cend(), side);
    const int own = covering == m_sizes.cend() ? m_sizes.back() : *covering;
    const QImage image = prerenderedImage(m_path.arg(own));
    if (image.isNull())
        return QPixmap();
    // A size of its own comes back as it is: scaled() returns the image itself at its own size.
    return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PrerenderedIcon::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                            QIcon::State state)
{
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

QList<QSize> PrerenderedIcon::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (int side : m_sizes)
        sizes << QSize(side, side);
    return sizes;
}

QIconEngine *PrerenderedIcon::clone() const { return new PrerenderedIcon(m_path, m_sizes); }

QString PrerenderedIcon::key() const { return QStringLiteral("PrerenderedIcon"); }
