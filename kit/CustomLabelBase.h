#pragma once
// What every label shares, on whichever Qt class the label stands: a window-less text control
// with a caption, a font and its colour, a background colour, horizontal alignment and vertical
// layout, transparency, automatic sizing and word wrap. Its text is always plain text: nothing in
// a caption is interpreted ("&" included). The plain label stands on QWidget (TCustomLabel), the
// link label on QAbstractButton (TAsUrlLabel); each publishes these settings as its properties.

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

template <class Base> class CustomLabelBase : public Base {
public:
    explicit CustomLabelBase(QWidget *parent);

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
    int charHeight() const { return this->font().pixelSize(); }
    void setCharHeight(int pixels);
    // Off: Qt's own line metrics. On: lines measured and drawn by TextMetrics, so that a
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

extern template class CustomLabelBase<QWidget>;
extern template class CustomLabelBase<QAbstractButton>;
