/*
 * Paints a row of bars from plain values and passes mouse input on as signals. The setters store a
 * value and schedule a repaint only if it differs. Each paint then runs draw(), which computes the
 * layout afresh and paints the ground, axis, bars and marks in that order. No geometry is kept
 * between paints, so a resize needs no extra step.
 */
#include "kit/TChart.h"

#include "core/ChartLayout.h"

#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

void drawCategoryAxis(QPainter &p, const ChartSettings &st, const ChartColours &colours,
                      const ChartLayout &l)
{
    p.setPen(st.axisLineColor);
    p.drawLine(l.axisLine);
    for (const CategoryLabel &c : l.categories)
        p.drawLine(c.tick);
    p.setFont(st.categoryFont);
    p.setPen(colours.categoryLabels);
    for (const CategoryLabel &c : l.categories)
        p.drawText(c.box, Qt::AlignCenter | Qt::TextDontClip, c.text);
}

// Side and top are filled before the front, without outlines. An empty polygon means that face is
// not drawn.
void drawBar(QPainter &p, const BarGeometry &b)
{
    p.setPen(QPen(Qt::NoPen));
    p.setBrush(b.color);
    if (!b.side.isEmpty())
        p.drawPolygon(b.side);
    if (!b.top.isEmpty())
        p.drawPolygon(b.top);
    // The front face shades from white at the foot to the bar's colour at its top.
    QLinearGradient shade(b.front.bottomLeft(), b.front.topLeft());
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, b.color);
    p.setBrush(shade);
    p.drawRect(b.front);
}

void drawMark(QPainter &p, const ChartSettings &st, const BarGeometry &b)
{
    p.setPen(st.marksArrowColor);
    p.drawLine(b.arrow);
    p.setPen(Qt::black);
    p.setBrush(st.marksBackColor);
    p.drawRect(b.mark);
    p.setFont(st.marksFont);
    p.setPen(st.marksFontColor);
    p.drawText(b.mark, Qt::AlignCenter | Qt::TextDontClip, b.markText);
}

} // namespace

TChart::TChart(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::ClickFocus); }

void TChart::setSettings(const ChartSettings &settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    update();
}

void TChart::setBars(const ChartBars &bars)
{
    if (bars == m_bars)
        return;
    m_bars = bars;
    update();
}

void TChart::setGreyed(bool greyed)
{
    if (greyed == m_greyed)
        return;
    m_greyed = greyed;
    update();
}

void TChart::draw(QPainter &p, const ChartSettings &st, const ChartBars &bars, const QSize &size,
                  const ChartColours &colours)
{
    // The default locale is the user's unless a test pins another one.
    const ChartLayout l = layoutChart(st, bars, size, QLocale());
    // The outer save gives the caller's painter back unchanged, which matters when draw() runs on
    // a painter that goes on to other work. The inner pair drops the bars' pen and brush.
    p.save();
    p.fillRect(l.panel, colours.ground);
    drawCategoryAxis(p, st, colours, l);
    p.save();
    for (const BarGeometry &b : l.bars)
        drawBar(p, b);
    p.restore();
    // Marks last, so that no bar's depth covers its neighbour's mark.
    for (const BarGeometry &b : l.bars)
        drawMark(p, st, b);
    p.restore();
}

void TChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_greyed) {
        draw(p, m_settings, m_bars, size(), m_settings.colours);
        return;
    }
    // qGray weighs red, green and blue 11, 16 and 5 out of 32: pure red gives 255 * 11 / 32 = 87,
    // so the bar turns (87, 87, 87). Any transparency is lost, as the new colour is opaque.
    const auto grey = [](const QColor &c) {
        const int g = qGray(c.rgb());
        return QColor(g, g, g);
    };
    // Greying works on copies: going through the setters would lose the real colours and schedule
    // another paint from inside this one.
    ChartBars bars = m_bars;
    for (ChartBar &b : bars)
        b.color = grey(b.color);
    ChartSettings settings = m_settings;
    settings.marksBackColor = grey(settings.marksBackColor);
    draw(p, settings, bars, size(), m_settings.colours);
}

void TChart::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void TChart::wheelEvent(QWheelEvent *event)
{
    bool handled = false;
    // `handled` is passed by reference, so with several direct receivers the last one to write it
    // decides.
    Q_EMIT mouseWheel(event->modifiers(), event->angleDelta().y(), event->position().toPoint(),
                      handled);
    event->setAccepted(handled);
}
