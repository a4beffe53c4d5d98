/*
 * Paints a caption over an optional background and, with auto-size on, fits the widget to its
 * text. Each setter returns early on an unchanged value; those that can affect the widget's size
 * go through adjustBounds(), which takes the size from sizeHint(), while colour and transparency
 * changes only repaint. Font changes reach the same path through changeEvent().
 */
#include "TCustomLabel.h"

#include <QEvent>
#include <QPainter>

TCustomLabel::TCustomLabel(QWidget *parent) : QWidget(parent)
{
    resize(65, 17);
}

void TCustomLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    adjustBounds();
    update();
}

void TCustomLabel::setFontColor(const QColor &color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    update();
}

void TCustomLabel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TCustomLabel::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    update();
}

void TCustomLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    adjustBounds();
    update();
}

void TCustomLabel::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    adjustBounds();
}

void TCustomLabel::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    adjustBounds();
    update();
}

QSize TCustomLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    // Wrapped text is measured at the present width, so its height follows from that; unwrapped
    // text gets a practically unlimited width. A space stands in for an empty caption, giving it
    // one line's height and width 0.
    const QRect r = fm.boundingRect(QRect(0, 0, m_wordWrap ? width() : 100000, 100000),
                                    Qt::AlignLeft | Qt::AlignTop |
                                        (m_wordWrap ? Qt::TextWordWrap : 0),
                                    m_caption.isEmpty() ? QStringLiteral(" ") : m_caption);
    return QSize(m_caption.isEmpty() ? 0 : r.width(), r.height());
}

void TCustomLabel::adjustBounds()
{
    if (!m_autoSize)
        return;
    const QSize s = sizeHint();
    // A right-aligned label keeps its right edge: at x 10 and width 100, a text 60 wide moves it
    // to x 50, still ending at 110.
    if (m_alignment & Qt::AlignRight)
        setGeometry(x() + width() - s.width(), y(), s.width(), s.height());
    else
        resize(s);
}

void TCustomLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        adjustBounds();
        update();
    }
    QWidget::changeEvent(event);
}

void TCustomLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(rect(), m_color.isValid() ? m_color : palette().window().color());
    p.setFont(font());
    p.setPen(m_fontColor);
    p.drawText(rect(), int(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : 0), m_caption);
}
