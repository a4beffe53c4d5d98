#pragma once
// A link label: a label that is a button (press, release, click and the accessible button
// role come with QAbstractButton), with a hand pointer, which Tab reaches (a click gives it no
// focus) and Entrée or Espace opens. While the mouse is
// over it, it takes its hover alignment, caption, colour, font and font colour, and puts its own
// back when the mouse leaves or the label is hidden (its window closed under the pointer gets no
// leave, and shows again wherever the pointer is by then). A left click raises clicked(), then
// hands `url`, trimmed of blanks and control characters at both ends, to the desktop's handler;
// when no program takes it (no mail program, no browser), a message box says so. Other buttons go
// on to the window beneath (a right click there opens the window's pop-up, not the link).

#include "kit/CharHeight.h"
#include "kit/CustomLabelBase.h"

#include <QFont>

class TAsUrlLabel : public CustomLabelBase<QAbstractButton> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight STORED false)
    Q_PROPERTY(bool gdiMetrics READ gdiMetrics WRITE setGdiMetrics)
    Q_PROPERTY(QString url READ url WRITE setUrl)
    Q_PROPERTY(QString hoverCaption READ hoverCaption WRITE setHoverCaption)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QFont hoverFont READ hoverFont WRITE setHoverFont)
    Q_PROPERTY(int hoverCharHeight READ hoverCharHeight WRITE setHoverCharHeight)
    Q_PROPERTY(QColor hoverFontColor READ hoverFontColor WRITE setHoverFontColor)
    Q_PROPERTY(Qt::Alignment hoverAlignment READ hoverAlignment WRITE setHoverAlignment)
public:
    explicit TAsUrlLabel(QWidget *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    QString hoverCaption() const { return m_hoverCaption; }
    void setHoverCaption(const QString &caption) { m_hoverCaption = caption; }
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QFont hoverFont() const { return m_hoverFont; }
    void setHoverFont(const QFont &font) { m_hoverFont = font; }
    // The hover font's character height in pixels.
    int hoverCharHeight() const { return m_hoverFont.pixelSize(); }
    void setHoverCharHeight(int pixels) { m_hoverFont = withCharHeight(m_hoverFont, pixels); }
    QColor hoverFontColor() const { return m_hoverFontColor; }
    void setHoverFontColor(const QColor &color) { m_hoverFontColor = color; }
    // Horizontal alignment and vertical layout while hovered.
    Qt::Alignment hoverAlignment() const { return m_hoverAlignment; }
    void setHoverAlignment(Qt::Alignment alignment) { m_hoverAlignment = alignment; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void openLink();
    void restoreNormalLook();

    struct Saved {
        bool active = false;
        Qt::Alignment alignment;
        QString caption;
        QColor color;
        QFont font;
        QColor fontColor;
    };

    QString m_url;
    QString m_hoverCaption;
    QColor m_hoverColor;
    QFont m_hoverFont;
    QColor m_hoverFontColor;
    Qt::Alignment m_hoverAlignment = Qt::AlignLeft | Qt::AlignTop;
    Saved m_saved;
};
