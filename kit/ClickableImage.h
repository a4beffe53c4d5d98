#pragma once
// A picture control: draws an SVG picture at its natural size (or scaled into the box when
// `stretch` is on), optionally centred in its box, on a transparent ground. Drawn as vectors,
// so it stays crisp at any device pixel ratio; at its natural size and a pixel ratio of 1 or 2
// it draws the pixels the build rendered from the same vectors
// (":/assets/prerendered/NAME@Rx.argb"), which spares the start-up the drawing. A button: a left
// click released inside raises clicked(); every other mouse event, the right click included,
// goes on to the window beneath.

#include <QAbstractButton>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QSvgRenderer;

class ClickableImage : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(QSize pictureSize READ pictureSize WRITE setPictureSize)
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    explicit ClickableImage(QWidget *parent = nullptr);
    ~ClickableImage() override;

    // A resource path such as ":/assets/logo.svg".
    QString picture() const { return m_picture; }
    void setPicture(const QString &path);
    // The size the picture is drawn at, in pixels: its natural size unless set.
    QSize pictureSize() const;
    void setPictureSize(const QSize &size);
    bool center() const { return m_center; }
    void setCenter(bool center);
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    // Where the picture lands in the control's client area.
    static QRect pictureRect(const QSize &box, const QSize &picture, bool center, bool stretch);

    QSize sizeHint() const override { return pictureSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_picture;
    QSize m_pictureSize;
    bool m_center = false;
    bool m_stretch = false;
    // Worked out when first asked for, so a window that is never shown reads no picture.
    mutable std::optional<QSize> m_naturalSize;
    // Parsed only when a size or ratio has no pre-rendered copy.
    mutable std::unique_ptr<QSvgRenderer> m_renderer;
    // The picture at its place's size and the screen's pixel ratio: repaints only copy it.
    mutable QImage m_cache;

    QSize naturalSize() const;
    QSvgRenderer *renderer() const;
    QImage renderPicture(const QSize &size, qreal ratio) const;
};
