#pragma once
// An icon whose sizes are the build's pre-rendered pixels (Prerendered.h), one resource per
// size. A size is read from its resource's pages each time it is asked for and kept by no one:
// the window system takes every size once, when a window is made, and afterwards none of them
// stays in memory.

#include <QIconEngine>
#include <QList>
#include <QString>

class PrerenderedIcon : public QIconEngine {
public:
    // `path` holds "%1" where the size goes (":/icon/%1.argb"); `sizes` are square, in pixels.
    PrerenderedIcon(QString path, QList<int> sizes);

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    QString m_path;
    QList<int> m_sizes;
};
