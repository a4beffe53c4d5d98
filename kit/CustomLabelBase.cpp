/*
 * Keeps a label's text settings and, from them, its size and its painting. A setter that changes
 * something stores it, calls adjustBounds() if the text's extent or anchoring may differ, and
 * update() if the pixels may. sizeHint() measures and paintEvent() draws, and both choose between
 * TextMetrics and Qt's layout by the same test, which must stay identical or the text would not
 * fit its measured size.
 */
#include "kit/CustomLabelBase.h"

#include "kit/CharHeight.h"
#include "kit/TextMetrics.h"

#include <QEvent>
#include <QPainter>

template <class Base> CustomLabelBase<Base>::CustomLabelBase(QWidget *parent) : Base(parent)
{
    // Holds until a changed setting or font first calls adjustBounds() with automatic sizing on.
    this->resize(65, 17);
}

template <class Base> void CustomLabelBase<Base>::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    adjustBounds();
    this->update();
}

template <class Base> void CustomLabelBase<Base>::setFontColor(const QColor &color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    this->update();
}

template <class Base> void CustomLabelBase<Base>::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    this->update();
}

template <class Base> void CustomLabelBase<Base>::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    this->update();
}

template <class Base> void CustomLabelBase<Base>::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    adjustBounds();
    this->update();
}

template <class Base> void CustomLabelBase<Base>::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    // No update() here: painting doesn't read this flag. Switching it off leaves the label at its
    // current size.
    adjustBounds();
}

template <class Base> void CustomLabelBase<Base>::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    adjustBounds();
    this->update();
}

template <class Base> void CustomLabelBase<Base>::setCharHeight(int pixels)
{
    applyCharHeight(*this, pixels);
}

template <class Base> void CustomLabelBase<Base>::setGdiMetrics(bool on)
{
    if (on == m_gdiMetrics)
        return;
    m_gdiMetrics = on;
    adjustBounds();
    this->update();
}

template <class Base> QSize CustomLabelBase<Base>::sizeHint() const
{
    if (m_gdiMetrics && !m_wordWrap) {
        const TextMetrics tm(this->font());
        const QSize s = tm.blockSize(m_caption);
        // An empty caption has no width but keeps one line's height, so the label doesn't collapse
        // vertically.
        return QSize(s.width(), m_caption.isEmpty() ? tm.lineHeight() : s.height());
    }
    const QFontMetrics fm(this->font());
    // Wrapped text is measured at the label's present width; otherwise 100000 leaves lines
    // unbroken. The space stands in for an empty caption to give a line's height.
    const QRect r =
        fm.boundingRect(QRect(0, 0, m_wordWrap ? this->width() : 100000, 100000),
                        Qt::AlignLeft | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0),
                        m_caption.isEmpty() ? QStringLiteral(" ") : m_caption);
    return QSize(m_caption.isEmpty() ? 0 : r.width(), r.height());
}

template <class Base> void CustomLabelBase<Base>::adjustBounds()
{
    if (!m_autoSize)
        return;
    const QSize s = sizeHint();
    // The right edge stays put: at x 50 and width 100, shrinking to 60 moves x to 90, and the edge
    // remains at 150.
    if (m_alignment & Qt::AlignRight)
        this->setGeometry(this->x() + this->width() - s.width(), this->y(), s.width(), s.height());
    else
        this->resize(s);
}

template <class Base> void CustomLabelBase<Base>::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        adjustBounds();
        this->update();
    }
    Base::changeEvent(event);
}

template <class Base> void CustomLabelBase<Base>::paintBackground(QPainter &painter) const
{
    if (!m_transparent)
        painter.fillRect(this->rect(),
                         m_color.isValid() ? m_color : this->palette().window().color());
}

template <class Base> void CustomLabelBase<Base>::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintBackground(p);
    p.setFont(this->font());
    p.setPen(m_fontColor);
    if (m_gdiMetrics && !m_wordWrap) {
        const TextMetrics tm(this->font());
        const QStringList lines = TextMetrics::splitLines(m_caption);
        const int blockHeight = int(lines.size()) * tm.lineHeight();
        // In a height of 40, two lines of 15 start at 10 for bottom, 5 for centre and 0 for top.
        int top = 0;
        if (m_alignment & Qt::AlignBottom)
            top = this->height() - blockHeight;
        else if (m_alignment & Qt::AlignVCenter)
            top = (this->height() - blockHeight) / 2;
        for (const QString &line : lines) {
            // Lines are aligned one by one, so each has its own left edge. A line wider than the
            // label gets a negative one when right-aligned or centred, and loses its beginning.
            const int w = tm.lineWidth(line);
            int left = 0;
            if (m_alignment & Qt::AlignRight)
                left = this->width() - w;
            else if (m_alignment & Qt::AlignHCenter)
                left = (this->width() - w) / 2;
            tm.drawBlock(p, QPoint(left, top), line);
            top += tm.lineHeight();
        }
        return;
    }
    p.drawText(this->rect(), int(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : 0), m_caption);
}

// The template's bodies are visible only here, so another base class needs its own line here and a
// matching extern one in the header.
template class CustomLabelBase<QWidget>;
template class CustomLabelBase<QAbstractButton>;
