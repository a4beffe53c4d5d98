#include "TCustomLabel.h"

#include "CharHeight.h"
#include "TTextMetrics.h"

#include <QEvent>
#include <QPainter>

TCustomLabel::TCustomLabel(QWidget *parent) : QWidget(parent) { resize(65, 17); }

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

void TCustomLabel::setCharHeight(int pixels) { SetCharHeight(*this, pixels); }

void TCustomLabel::setGdiMetrics(bool on)
{
    if (on == m_gdiMetrics)
        return;
    m_gdiMetrics = on;
    adjustBounds();
    update();
}

QSize TCustomLabel::sizeHint() const
{
    if (m_gdiMetrics && !m_wordWrap) {
        const TTextMetrics tm(font());
        const QSize s = tm.blockSize(m_caption);
        return QSize(s.width(), m_caption.isEmpty() ? tm.lineHeight() : s.height());
    }
    const QFontMetrics fm(font());
    const QRect r =
        fm.boundingRect(QRect(0, 0, m_wordWrap ? width() : 100000, 100000),
                        Qt::AlignLeft | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0),
                        m_caption.isEmpty() ? QStringLiteral(" ") : m_caption);
    return QSize(m_caption.isEmpty() ? 0 : r.width(), r.height());
}

void TCustomLabel::adjustBounds()
{
    if (!m_autoSize)
        return;
    const QSize s = sizeHint();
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

void TCustomLabel::paintBackground(QPainter &painter) const
{
    if (!m_transparent)
        painter.fillRect(rect(), m_color.isValid() ? m_color : palette().window().color());
}

void TCustomLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintBackground(p);
    p.setFont(font());
    p.setPen(m_fontColor);
    if (m_gdiMetrics && !m_wordWrap) {
        const TTextMetrics tm(font());
        const QStringList lines = TTextMetrics::splitLines(m_caption);
        const int blockHeight = int(lines.size()) * tm.lineHeight();
        int top = 0;
        if (m_alignment & Qt::AlignBottom)
            top = height() - blockHeight;
        else if (m_alignment & Qt::AlignVCenter)
            top = (height() - blockHeight) / 2;
        for (const QString &line : lines) {
            const int w = tm.lineWidth(line);
            int left = 0;
            if (m_alignment & Qt::AlignRight)
                left = width() - w;
            else if (m_alignment & Qt::AlignHCenter)
                left = (width() - w) / 2;
            tm.drawBlock(p, QPoint(left, top), line);
            top += tm.lineHeight();
        }
        return;
    }
    p.drawText(rect(), int(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : 0), m_caption);
}
