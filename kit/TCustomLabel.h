#pragma once
// The plain label base: a window-less text control with a caption, a font and its colour, a
// background colour, horizontal alignment and vertical layout, transparency, automatic sizing
// and word wrap. Its text is always plain text: nothing in a caption is interpreted ("&"
// included). Right clicks and all other mouse input go on to the window beneath.

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

class TCustomLabel : public QWidget {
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
public:
    explicit TCustomLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    // The background of an opaque label.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    // Horizontal alignment and vertical layout in one value.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);
    // The font's character height in pixels (the em height), as the forms give font sizes.
    int charHeight() const { return font().pixelSize(); }
    void setCharHeight(int pixels);
    // Off: Qt's own line metrics. On: lines measured and drawn by TTextMetrics, so that a
    // one-line label is as high as the forms' platform makes it and its baseline lies where
    // that platform puts it (word wrap keeps Qt's layout).
    bool gdiMetrics() const { return m_gdiMetrics; }
    void setGdiMetrics(bool on);

    QSize sizeHint() const override;

protected:
    // An opaque label fills its client area with its colour (the parent's when it has none).
    void paintBackground(QPainter &painter) const;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Resizes to the text when automatic sizing is on, keeping the right edge of a
    // right-aligned label in place.
    void adjustBounds();

private:
    QString m_caption;
    QColor m_fontColor = Qt::black;
    QColor m_color;
    bool m_transparent = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    bool m_gdiMetrics = false;
};

// The ordinary label of the form descriptions.
class TLabel : public TCustomLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr) : TCustomLabel(parent) {}
};
