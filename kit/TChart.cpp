#include "TChart.h"

#include "ChartGeometry.h"

#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// The chart's own wheel handling: one notch moves the value axis by 3 % of its range.
constexpr double kWheelShiftPerNotch = 0.03;

QVector<const TBarSeries *> constSeries(const QVector<TBarSeries *> &series)
{
    return QVector<const TBarSeries *>(series.cbegin(), series.cend());
}

void drawBevel(QPainter &p, const QRectF &panel, int width)
{
    for (int i = 0; i < width; ++i) {
        const QRectF r = panel.adjusted(i, i, -i - 1, -i - 1);
        p.setPen(Qt::white);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(Qt::darkGray);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
}

void drawWalls(QPainter &p, const TChartSettings &st, const ChartLayout &l)
{
    const QRectF &f = l.plot;
    const QPointF d = l.depth;
    p.setPen(Qt::black);
    p.setBrush(st.backWallColor);
    if (d.isNull()) {
        p.drawRect(f);
        return;
    }
    p.drawRect(f.translated(d));
    p.drawPolygon(QPolygonF({f.topLeft(), f.topLeft() + d, f.bottomLeft() + d, f.bottomLeft()}));
    p.drawPolygon(
        QPolygonF({f.bottomLeft(), f.bottomLeft() + d, f.bottomRight() + d, f.bottomRight()}));
}

void drawValueAxis(QPainter &p, const TChartAxisSettings &ax, const ChartLayout &l)
{
    const QRectF &f = l.plot;
    const QPointF d = l.depth;
    if (ax.grid) {
        p.setPen(QPen(ax.gridColor, 0, Qt::DotLine));
        for (double v : l.valueTicks) {
            const double y = ValueToY(l, v) + d.y();
            p.drawLine(QPointF(f.left() + d.x(), y), QPointF(f.right() + d.x(), y));
        }
    }
    p.setPen(ax.lineColor);
    if (ax.axisLine)
        p.drawLine(f.topLeft(), f.bottomLeft());
    if (ax.ticks) {
        for (double v : l.valueTicks) {
            const double y = ValueToY(l, v);
            p.drawLine(QPointF(f.left() - kAxisTickLength, y), QPointF(f.left(), y));
        }
    }
    if (ax.minorTicks && l.valueTicks.size() > 1) {
        const double step = l.valueTicks[1] - l.valueTicks[0];
        for (double v : l.valueTicks) {
            for (int i = 1; i < 4; ++i) {
                const double y = ValueToY(l, v + i * step / 4);
                if (y >= f.top())
                    p.drawLine(QPointF(f.left() - kAxisTickLength / 2, y), QPointF(f.left(), y));
            }
        }
    }
    p.setFont(ax.labelsFont);
    p.setPen(ax.labelsColor);
    for (const AxisLabel &label : l.valueLabels)
        p.drawText(label.box, Qt::AlignRight | Qt::AlignVCenter, label.text);
}

void drawCategoryAxis(QPainter &p, const TChartAxisSettings &ax, const ChartLayout &l)
{
    const QRectF &f = l.plot;
    p.setPen(ax.lineColor);
    if (ax.axisLine)
        p.drawLine(f.bottomLeft(), f.bottomRight());
    if (ax.ticks) {
        for (const AxisLabel &label : l.categoryLabels) {
            const double x = label.box.center().x();
            p.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + kAxisTickLength));
        }
    }
    p.setFont(ax.labelsFont);
    p.setPen(ax.labelsColor);
    for (const AxisLabel &label : l.categoryLabels)
        p.drawText(label.box, Qt::AlignCenter | Qt::TextDontClip, label.text);
}

void drawBar(QPainter &p, const TBarSeriesSettings &ss, const BarGeometry &b)
{
    p.setPen(ss.barPenVisible ? QPen(ss.barPenColor) : QPen(Qt::NoPen));
    const QColor faces = ss.dark3D ? b.color.darker(140) : b.color;
    p.setBrush(faces);
    if (!b.side.isEmpty())
        p.drawPolygon(b.side);
    if (!b.top.isEmpty())
        p.drawPolygon(b.top);
    if (ss.barStyle == TBarStyle::RectGradient) {
        QLinearGradient shade(b.front.bottomLeft(), b.front.topLeft());
        shade.setColorAt(0, Qt::white);
        shade.setColorAt(1, b.color);
        p.setBrush(shade);
    } else {
        p.setBrush(b.color);
    }
    p.drawRect(b.front);
}

void drawMark(QPainter &p, const TBarSeriesSettings &ss, const BarGeometry &b)
{
    p.setPen(ss.marksArrowColor);
    p.drawLine(b.arrow);
    p.setPen(Qt::black);
    p.setBrush(ss.marksBackColor);
    p.drawRect(b.mark);
    p.setFont(ss.marksFont);
    p.setPen(ss.marksFontColor);
    p.drawText(b.mark, Qt::AlignCenter | Qt::TextDontClip, b.markText);
}

void drawLegend(QPainter &p, const TChartSettings &st, const QVector<const TBarSeries *> &series,
                const QRectF &box)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(st.legendFont);
    const double line = QFontMetricsF(st.legendFont).height();
    double y = box.top() + 4;
    for (const TBarSeries *s : series) {
        if (!s->settings().showInLegend)
            continue;
        for (const TChartPoint &pt : s->Points()) {
            const QRectF swatch(box.left() + 4, y + 2, line - 4, line - 4);
            p.setBrush(pt.color);
            p.drawRect(swatch);
            p.drawText(QRectF(swatch.right() + 4, y, box.right() - swatch.right() - 8, line),
                       Qt::AlignLeft | Qt::AlignVCenter, pt.label);
            y += line;
        }
    }
}

} // namespace

TChart::TChart(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::ClickFocus); }

TChart::~TChart()
{
    // The series outlive the chart when someone else owns them; they must not point back here.
    const QVector<TBarSeries *> shown = m_series;
    for (TBarSeries *s : shown)
        s->setParentChart(nullptr);
}

void TChart::setSettings(const TChartSettings &settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    update();
}

void TChart::setColor(const QColor &color)
{
    TChartSettings s = m_settings;
    s.color = color;
    setSettings(s);
}

void TChart::setBottomAxisLabelsColor(const QColor &color)
{
    TChartSettings s = m_settings;
    s.bottomAxis.labelsColor = color;
    setSettings(s);
}

void TChart::RemoveAllSeries()
{
    const QVector<TBarSeries *> shown = m_series;
    for (TBarSeries *s : shown)
        delete s; // leaves the chart from its destructor
}

void TChart::AssignSettings(const TChart &other) { setSettings(other.settings()); }

double TChart::valueAxisMinimum() const
{
    return ShiftedValueRange(constSeries(m_series), m_axisShift).minimum;
}

double TChart::valueAxisMaximum() const
{
    return ShiftedValueRange(constSeries(m_series), m_axisShift).maximum;
}

void TChart::draw(QPainter &p, const QSize &size) const
{
    const TChartSettings &st = m_settings;
    const QVector<const TBarSeries *> series = constSeries(m_series);
    const ChartLayout l = LayoutChart(st, series, size, m_axisShift, QLocale());

    p.save();
    p.fillRect(l.panel, st.color);
    drawBevel(p, l.panel, st.bevelWidth);
    if (!l.title.isEmpty()) {
        p.setFont(st.titleFont);
        p.setPen(st.titleColor);
        p.drawText(l.title, Qt::AlignCenter, st.titleText);
    }
    if (st.view3DWalls)
        drawWalls(p, st, l);
    if (st.axisVisible && st.leftAxis.visible)
        drawValueAxis(p, st.leftAxis, l);
    if (st.axisVisible && st.bottomAxis.visible)
        drawCategoryAxis(p, st.bottomAxis, l);

    p.save();
    if (st.clipPoints)
        p.setClipRect(l.plot.adjusted(0, l.depth.y(), l.depth.x(), 0));
    for (qsizetype k = 0; k < series.size(); ++k) {
        for (const BarGeometry &b : l.bars[k])
            drawBar(p, series[k]->settings(), b);
    }
    p.restore();
    // Marks stand above the plot area, so they are never clipped.
    for (qsizetype k = 0; k < series.size(); ++k) {
        if (!series[k]->settings().marksVisible)
            continue;
        for (const BarGeometry &b : l.bars[k])
            drawMark(p, series[k]->settings(), b);
    }
    if (!l.legend.isEmpty())
        drawLegend(p, st, series, l.legend);
    p.restore();
}

void TChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    draw(p, size());
}

void TChart::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void TChart::wheelEvent(QWheelEvent *event)
{
    event->accept();
    bool handled = false;
    Q_EMIT mouseWheel(event->modifiers(), event->angleDelta().y(), event->position().toPoint(),
                      handled);
    if (handled)
        return;
    m_axisShift += kWheelShiftPerNotch * event->angleDelta().y() / 120.0;
    update();
}

void TChart::attach(TBarSeries *series)
{
    m_series.push_back(series);
    connect(series, &TBarSeries::changed, this, qOverload<>(&QWidget::update));
    update();
}

void TChart::detach(TBarSeries *series)
{
    m_series.removeAll(series);
    disconnect(series, nullptr, this, nullptr);
    update();
}
