/*
 * Draws a marked-up caption as a row of runs, each in its own font and colour. A paint cuts and
 * measures the caption in measureRuns(), has placeBox() turn the sizes into one box, and lets
 * drawRuns() walk that box from left to right. textBox() takes the same first two steps, so it
 * reports the box that an enabled label paints into. Nothing measured is kept between paints;
 * setters store a value and ask for a repaint through repaintIf().
 */
#include "kit/TOHSymbLabel.h"

#include "kit/CharHeight.h"

#include <QPainter>

#include <utility>

// The small and symbol colours are copied from the palette here, once; a later palette change does
// not alter these copies.
TOHSymbLabel::TOHSymbLabel(QWidget *parent)
    : TCustomLabel(parent), m_smallFont(QStringLiteral("Small Fonts")),
      m_smallFontColor(palette().color(QPalette::WindowText)),
      m_strongFont(QStringLiteral("Liberation Sans")), m_strongFontColor(Qt::red),
      m_symbolFont(QStringLiteral("Symbol")),
      m_symbolFontColor(palette().color(QPalette::WindowText))
{
    // Sizes set in points leave pixelSize() at -1, which is what the character height getters
    // return until a font sized in pixels is set.
    m_smallFont.setPointSize(6);
    m_strongFont.setPointSize(8);
    m_symbolFont.setPointSize(8);
}

bool TOHSymbLabel::assignFont(QFont &own, const QFont &given)
{
    // QFont's comparison ignores which attributes were set explicitly, so the masks are compared
    // as well; otherwise a font differing only in that would be dropped.
    if (own == given && own.resolveMask() == given.resolveMask())
        return false;
    own = given;
    return true;
}

void TOHSymbLabel::repaintIf(bool changed)
{
    // Only a repaint: the extra fonts never take part in automatic sizing.
    if (changed)
        update();
}

void TOHSymbLabel::setSmallFont(const QFont &font) { repaintIf(assignFont(m_smallFont, font)); }
void TOHSymbLabel::setStrongFont(const QFont &font) { repaintIf(assignFont(m_strongFont, font)); }
void TOHSymbLabel::setSymbolFont(const QFont &font) { repaintIf(assignFont(m_symbolFont, font)); }

void TOHSymbLabel::setSmallCharHeight(int pixels)
{
    setSmallFont(withCharHeight(m_smallFont, pixels));
}

void TOHSymbLabel::setStrongCharHeight(int pixels)
{
    setStrongFont(withCharHeight(m_strongFont, pixels));
}

void TOHSymbLabel::setSymbolCharHeight(int pixels)
{
    setSymbolFont(withCharHeight(m_symbolFont, pixels));
}

void TOHSymbLabel::setSmallFontColor(const QColor &color)
{
    // exchange() stores the new colour and returns the old one, so the comparison is old against
    // new: red replaced by blue repaints, blue by blue does not.
    repaintIf(std::exchange(m_smallFontColor, color) != color);
}

void TOHSymbLabel::setStrongFontColor(const QColor &color)
{
    repaintIf(std::exchange(m_strongFontColor, color) != color);
}

void TOHSymbLabel::setSymbolFontColor(const QColor &color)
{
    repaintIf(std::exchange(m_symbolFontColor, color) != color);
}

QFont TOHSymbLabel::runFont(SymbolRunKind kind) const
{
    switch (kind) {
    case SymbolRunKind::Strong:
        return m_strongFont;
    case SymbolRunKind::Lowered:
    case SymbolRunKind::Raised:
        return m_smallFont;
    case SymbolRunKind::Symbol:
        return m_symbolFont;
    case SymbolRunKind::Normal:
        break;
    }
    // Normal runs use the widget's own font, so they follow it without a copy here.
    return font();
}

QColor TOHSymbLabel::runColor(SymbolRunKind kind) const
{
    switch (kind) {
    case SymbolRunKind::Strong:
        return m_strongFontColor;
    case SymbolRunKind::Lowered:
    case SymbolRunKind::Raised:
        return m_smallFontColor;
    case SymbolRunKind::Symbol:
        return m_symbolFontColor;
    case SymbolRunKind::Normal:
        break;
    }
    return fontColor();
}

std::vector<TOHSymbLabel::MeasuredRun> TOHSymbLabel::measureRuns() const
{
    std::vector<MeasuredRun> measured;
    for (const SymbolRun &run : SymbolLayout::cutRuns(caption())) {
        TextMetrics metrics(runFont(run.kind));
        const QSize size = metrics.blockSize(run.text);
        // The size has to be read before this line, because metrics is moved from here.
        measured.push_back({run, std::move(metrics), size});
    }
    return measured;
}

SymbolLayout::Edges TOHSymbLabel::placeBox(const std::vector<MeasuredRun> &runs) const
{
    QList<QSize> sizes;
    for (const MeasuredRun &m : runs)
        sizes << m.size;
    return SymbolLayout::placeBox({0, 0, width(), height()}, SymbolLayout::boxSize(sizes),
                                  alignment());
}

SymbolLayout::Edges TOHSymbLabel::textBox() const { return placeBox(measureRuns()); }

void TOHSymbLabel::drawRuns(QPainter &painter, const std::vector<MeasuredRun> &runs,
                            const SymbolLayout::Edges &box, const QColor &color) const
{
    // The pen advances by each run's measured width: from a left edge of 10, widths of 20 and 8
    // put the pen at 10, 30 and then 38.
    int pen = box.left;
    for (const MeasuredRun &m : runs) {
        const SymbolLayout::Edges r =
            SymbolLayout::runEdges(box, pen, m.size, m.run.kind == SymbolRunKind::Lowered);
        painter.save();
        // Right and bottom are exclusive edges, so left 10 and right 30 give a width of 20. The
        // clip and pen last for this run only, as restore() drops both.
        painter.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        painter.setPen(color.isValid() ? color : runColor(m.run.kind));
        m.metrics.drawBlock(painter, QPoint(r.left, r.top), m.run.text);
        painter.restore();
        pen += m.size.width();
    }
}

void TOHSymbLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    const std::vector<MeasuredRun> runs = measureRuns();
    const SymbolLayout::Edges box = placeBox(runs);
    if (isEnabled()) {
        drawRuns(painter, runs, box, QColor());
        return;
    }
    // The light copy must be drawn first, so that the dark text lies over it.
    const SymbolLayout::Edges shifted{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
    // The Active group is named because a disabled widget's palette would otherwise answer with
    // its Disabled colours.
    drawRuns(painter, runs, shifted, palette().color(QPalette::Active, QPalette::Light));
    drawRuns(painter, runs, box, palette().color(QPalette::Active, QPalette::Dark));
}
