#pragma once
// TQRImage: a picture item of a printed page. The SVG picture is drawn as vectors at its natural
// size, one picture pixel to 25.4/96 mm, from the box's top-left corner and clipped to the box.

#include "report/ReportItem.h"

#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

class TQRImage : public ReportItem {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(QSize pictureSize READ pictureSize WRITE setPictureSize)
public:
    explicit TQRImage(QWidget *parent = nullptr);
    ~TQRImage() override;

    // A resource path such as ":/assets/logo_impression.svg".
    QString picture() const { return m_picture; }
    void setPicture(const QString &path);
    // The natural size in pixels; the SVG's own size unless set.
    QSize pictureSize() const;
    void setPictureSize(const QSize &size) { m_pictureSize = size; }

    void print(QPainter &painter, const PrintSnapshot &snapshot) const override;

private:
    QString m_picture;
    QSize m_pictureSize;
    mutable std::unique_ptr<QSvgRenderer> m_renderer;

    QSvgRenderer *renderer() const;
};
