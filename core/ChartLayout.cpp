/*
 * Turns a chart's settings, bar values and pixel size into rectangles, polygons and lines ready to
 * draw. The panel is narrowed by the margins, then by the room needed for depth, marks and
 * category labels, which leaves the plot. Bars and labels are placed inside that plot, so the
 * value scale and the plot must be stored in the result before a bar's height is worked out.
 */
#include "core/ChartLayout.h"

#include "core/MarkFormat.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMarkPadding = 3;

QSizeF markBoxSize(const QFontMetricsF &fm, const QString &text)
{
    return {fm.horizontalAdvance(text) + 2 * kMarkPadding, fm.height() + 2};
}

// Needs `top` and `plot` already set, with `top` above zero. Pixel y grows downwards, so 0 lands
// on the plot's bottom edge and `top` on its top edge.
double valueToY(const ChartLayout &l, double value)
{
    return l.plot.bottom() - value / l.top * l.plot.height();
}

} // namespace

ChartLayout layoutChart(const ChartSettings &st, const ChartBars &bars, const QSize &size,
                        const QLocale &locale)
{
    ChartLayout out;
    out.panel = QRectF(QPointF(0, 0), QSizeF(size));
    const double w = size.width();
    const double h = size.height();
    QRectF area = out.panel;
    area.adjust(w * st.margins.left() / 100.0, h * st.margins.top() / 100.0,
                -w * st.margins.right() / 100.0, -h * st.margins.bottom() / 100.0);

    // A 400 x 300 panel at 15 percent gives 15 * 300 / 200 = 22.5, rounded to 23 whole pixels.
    const double depth = std::round(st.depthPercent * std::min(w, h) / 200.0);
    out.depth = depth;

    double tallest = 0;
    for (const ChartBar &b : bars)
        tallest = std::max(tallest, b.value);
    // All bars flat (or none): they stand at the foot of a unit scale.
    out.top = tallest > 0 ? tallest : 1;

    const QFontMetricsF categoryFm(st.categoryFont);
    const QFontMetricsF markFm(st.marksFont);
    // Room above the tallest bar for its arrow and mark.
    const double markRoom =
        bars.isEmpty() ? 0 : st.arrowLength + markBoxSize(markFm, {}).height() + 1;

    QRectF plot = area;
    // The tallest bar's top face rises `depth` above its front, while its arrow starts only half
    // that far up; the larger of the two needs decides.
    plot.setTop(area.top() + std::max(depth, depth / 2 + markRoom));
    plot.setRight(area.right() - depth);
    plot.setBottom(area.bottom() - (kChartTickLength + 1 + categoryFm.height()));
    out.plot = plot;
    out.axisLine = QLineF(plot.bottomLeft(), plot.bottomRight());
    if (bars.isEmpty())
        return out;

    // With a plot 300 wide, three bars and 70 percent, each slot is 100, each bar 70, and the
    // first bar starts 15 in.
    const double slot = plot.width() / static_cast<double>(bars.size());
    const double barWidth = slot * st.barWidthPercent / 100.0;
    const QPointF d(depth, -depth);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const ChartBar &bar = bars[i];
        BarGeometry b;
        b.color = bar.color;
        const double left = plot.left() + static_cast<double>(i) * slot + (slot - barWidth) / 2;
        const double yTop = bar.value > 0 ? valueToY(out, bar.value) : plot.bottom();
        b.front = QRectF(left, yTop, barWidth, plot.bottom() - yTop);
        if (depth > 0) {
            b.top = QPolygonF({b.front.topLeft(), b.front.topRight(), b.front.topRight() + d,
                               b.front.topLeft() + d});
            b.side = QPolygonF({b.front.topRight(), b.front.bottomRight(),
                                b.front.bottomRight() + d, b.front.topRight() + d});
        }
        b.markText = formatMarkValue(bar.value, st.valueFormat, locale);
        // Half the depth to the right is the middle of the top face, not of the front.
        const double cx = b.front.center().x() + depth / 2;
        const QSizeF box = markBoxSize(markFm, b.markText);
        const QPointF from(cx, b.front.top() - depth / 2);
        b.arrow = QLineF(from, from - QPointF(0, st.arrowLength));
        b.mark =
            QRectF(cx - box.width() / 2, b.arrow.y2() - box.height(), box.width(), box.height());
        out.bars.push_back(b);
    }

    const double labelTop = plot.bottom() + kChartTickLength + 1;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        // Centred under the bar's front, without the half-depth shift its mark has.
        const double cx = plot.left() + (static_cast<double>(i) + 0.5) * slot;
        const double tw = categoryFm.horizontalAdvance(bars[i].label);
        CategoryLabel c;
        c.box = QRectF(cx - tw / 2, labelTop, tw, categoryFm.height());
        c.text = bars[i].label;
        const double x = c.box.center().x();
        c.tick = QLineF(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kChartTickLength));
        out.categories.push_back(c);
    }
    return out;
}
