/*
 * Turns chart settings, series points and a pixel size into rectangles, lines and texts ready to
 * be painted. LayoutChart cuts the title, legend, depth and label room from the panel in turn, and
 * what remains is the plot. The value range and the plot must both be settled before ValueToY can
 * place labels and bars, since it reads them from the layout being built. AxisStep spaces the
 * ticks, and FormatValue writes both the tick labels and the marks. No state is kept between
 * calls.
 */
#include "ChartGeometry.h"

#include "TChart.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

// Rounds to the most decimals the format allows, then trims and pads the text. With "#,##0.##" and
// an English locale, 1234.5 is first "1234.50", loses its last zero and gains a separator, giving
// "1,234.5".
QString FormatValue(double value, const QString &format, const QLocale &locale)
{
    // Infinities and NaN have no digits to group or trim, so they bypass the format.
    if (!std::isfinite(value))
        return QString::number(value);
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? format : format.left(point);
    const QString fracPart = point < 0 ? QString() : format.mid(point + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    // Only zeros set a minimum number of integer digits; '#' before the point has no effect, and
    // no integer digit is ever cut off.
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));

    // Qt's 'f' conversion rounds the double's exact binary value, so 1.005 stays 1 at two
    // decimals as it does everywhere else a double is printed.
    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString integer = digits;
    QString fraction;
    if (const qsizetype dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        integer = digits.left(dot);
        fraction = digits.mid(dot + 1);
    }
    while (fraction.size() > minFrac && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // A format such as ".##" writes 0.5 as ".5", but zero itself keeps its "0" so the text is
    // never empty.
    if (integer == QLatin1String("0") && minInt == 0 && !fraction.isEmpty())
        integer.clear();
    while (integer.size() < minInt)
        integer.prepend(QLatin1Char('0'));
    if (grouping) {
        // Working from the right keeps the remaining positions valid: 1234567 gets its separators
        // at 4 and then at 1.
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, locale.groupSeparator());
    }
    QString text = integer;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    // A value that rounds to zero carries no sign.
    const bool allZero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        // The rounded digits decide, not the value: -0.001 at two decimals is "0.00" here and gets
        // no minus sign.
        return c == QLatin1Char('0') || c == QLatin1Char('.');
    });
    if (value < 0 && !allZero)
        text.prepend(locale.negativeSign());
    return text;
}

ValueRange AutoValueRange(const QVector<const TBarSeries *> &series)
{
    // Until the first point is seen, lo and hi are placeholders; without this flag their 0 would
    // be drawn into ranges that do not contain it.
    bool any = false;
    double lo = 0;
    double hi = 0;
    for (const TBarSeries *s : series) {
        const double origin = s->settings().barOrigin;
        for (const TChartPoint &p : s->Points()) {
            const double a = std::min(p.value, origin);
            const double b = std::max(p.value, origin);
            lo = any ? std::min(lo, a) : a;
            hi = any ? std::max(hi, b) : b;
            any = true;
        }
    }
    // All bars flat (or none): keep them at the foot of a unit range.
    if (!(hi > lo))
        hi = lo + 1;
    return {lo, hi};
}

ValueRange ShiftedValueRange(const QVector<const TBarSeries *> &series, double axisShift)
{
    ValueRange range = AutoValueRange(series);
    // The span is taken before either end moves, so both shift equally: 0 to 10 with a shift of
    // 0.5 becomes 5 to 15.
    const double span = range.maximum - range.minimum;
    range.minimum += axisShift * span;
    range.maximum += axisShift * span;
    return range;
}

double AxisStep(double range, int maxSteps)
{
    // The negated test also catches NaN, which would fail a plain comparison with zero.
    if (!(range > 0) || maxSteps < 1)
        return 1;
    const double raw = range / maxSteps;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Picks the first round step that is not below the raw one. A range of 10 in at most 4 steps
    // gives raw 2.5 and power 1, so 1 and 2 are too small and 5 is returned. The tiny tolerance
    // stops a rounding error from pushing an exact fit up to the next step.
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    }
    return 10 * power;
}

double ValueToY(const ChartLayout &layout, double value)
{
    // Pixels grow downwards, so the axis minimum lies on the plot's bottom and the maximum on its
    // top. Values outside the axis are not clamped and land outside the plot. The span must not be
    // zero.
    const double span = layout.axis.maximum - layout.axis.minimum;
    return layout.plot.bottom() - (value - layout.axis.minimum) / span * layout.plot.height();
}

namespace {

constexpr double kMarkPadding = 3;

// A mark's box: the text with a little room around it.
QSizeF markBoxSize(const QFontMetricsF &fm, const QString &text)
{
    return {fm.horizontalAdvance(text) + 2 * kMarkPadding, fm.height() + 2};
}

QVector<QString> legendEntries(const QVector<const TBarSeries *> &series)
{
    // One entry per point, not per series, because each point carries its own label.
    QVector<QString> entries;
    for (const TBarSeries *s : series) {
        if (!s->settings().showInLegend)
            continue;
        for (const TChartPoint &p : s->Points())
            entries.push_back(p.label);
    }
    return entries;
}

} // namespace

ChartLayout LayoutChart(const TChartSettings &st, const QVector<const TBarSeries *> &series,
                        const QSize &size, double axisShift, const QLocale &locale)
{
    ChartLayout out;
    out.panel = QRectF(QPointF(0, 0), QSizeF(size));
    const double w = size.width();
    const double h = size.height();
    QRectF area = out.panel.adjusted(st.bevelWidth, st.bevelWidth, -st.bevelWidth, -st.bevelWidth);
    // Margins are percentages of the full size, not of the area inside the bevel: 5 percent of a
    // 400 pixel width is 20 pixels.
    area.adjust(w * st.margins.left() / 100.0, h * st.margins.top() / 100.0,
                -w * st.margins.right() / 100.0, -h * st.margins.bottom() / 100.0);

    if (st.titleVisible && !st.titleText.isEmpty()) {
        const double th = QFontMetricsF(st.titleFont).height();
        out.title = QRectF(area.left(), area.top(), area.width(), th);
        area.setTop(area.top() + th + 4);
    }
    // The legend is cut after the title, so it is centred on the height that remains. Without
    // entries it takes no room.
    if (st.legendVisible) {
        const QVector<QString> entries = legendEntries(series);
        if (!entries.isEmpty()) {
            const QFontMetricsF fm(st.legendFont);
            double textWidth = 0;
            for (const QString &e : entries)
                textWidth = std::max(textWidth, fm.horizontalAdvance(e));
            const double lw = textWidth + fm.height() + 12;
            const double lh = entries.size() * fm.height() + 8;
            out.legend = QRectF(area.right() - lw, area.center().y() - lh / 2, lw, lh);
            area.setRight(area.right() - lw - 8);
        }
    }

    // With 15 percent and a shorter side of 400 pixels the depth is 30. Without 3D it is 0, which
    // also leaves the later depth offsets without effect.
    const double depth = st.view3D ? std::round(st.chart3DPercent * std::min(w, h) / 200.0) : 0;
    out.depth = QPointF(depth, -depth);

    const bool showCategory = st.axisVisible && st.bottomAxis.visible;
    const bool showValue = st.axisVisible && st.leftAxis.visible;
    const QFontMetricsF categoryFm(st.bottomAxis.labelsFont);
    const QFontMetricsF valueFm(st.leftAxis.labelsFont);

    const ValueRange range = ShiftedValueRange(series, axisShift);
    out.axis = range;

    // Room above the tallest bar (and below the lowest) for its arrow and mark.
    double markRoom = 0;
    for (const TBarSeries *s : series) {
        if (s->settings().marksVisible && s->Count() > 0)
            markRoom = std::max(
                markRoom, s->settings().arrowLength +
                              markBoxSize(QFontMetricsF(s->settings().marksFont), {}).height() + 1);
    }
    const bool anyBelow = std::any_of(series.cbegin(), series.cend(), [](const TBarSeries *s) {
        return std::any_of(s->Points().cbegin(), s->Points().cend(),
                           [s](const TChartPoint &p) { return p.value < s->settings().barOrigin; });
    });

    QRectF plot = area;
    // The back plane rises by the full depth, while marks start half the depth above the front:
    // depth 30 and mark room 20 need 35 pixels.
    plot.setTop(area.top() + std::max(depth, depth / 2 + markRoom));
    plot.setRight(area.right() - depth);
    double bottomRoom = 0;
    if (showCategory)
        bottomRoom += (st.bottomAxis.ticks ? kAxisTickLength : 0) + 1 +
                      (st.bottomAxis.labels ? categoryFm.height() : 0);
    if (anyBelow)
        bottomRoom = std::max(bottomRoom, markRoom);
    plot.setBottom(area.bottom() - bottomRoom);

    // The value labels' texts, written once: their widest sets the plot's left edge.
    QVector<QString> valueTexts;
    if (showValue) {
        // The step count depends on the plot's height, so top and bottom are fixed before this
        // point; only the left edge still waits for the label widths. Labels get at least one and
        // a half text heights each: 200 pixels with 16 pixel text allow 8 steps.
        const int maxSteps = std::max(1, int(plot.height() / (valueFm.height() * 1.5)));
        const double step = AxisStep(range.maximum - range.minimum, maxSteps);
        // Adding steps gathers rounding errors; this tolerance keeps a tick that falls on either
        // limit and turns a near-zero one into exactly 0.
        const double eps = step * 1e-9;
        for (double v = std::ceil((range.minimum - eps) / step) * step; v <= range.maximum + eps;
             v += step)
            out.valueTicks.push_back(std::fabs(v) < eps ? 0.0 : v);
        if (st.leftAxis.labels) {
            double labelWidth = 0;
            for (double v : out.valueTicks) {
                valueTexts.push_back(FormatValue(v, QStringLiteral("#,##0.###"), locale));
                labelWidth = std::max(labelWidth, valueFm.horizontalAdvance(valueTexts.back()));
            }
            plot.setLeft(plot.left() + labelWidth + (st.leftAxis.ticks ? kAxisTickLength : 0) + 2);
        }
    }
    out.plot = plot;

    const double labelsRight = plot.left() - (st.leftAxis.ticks ? kAxisTickLength : 0) - 2;
    // valueTexts runs parallel to valueTicks, or is empty when labels are off, and then nothing is
    // added.
    for (qsizetype i = 0; i < valueTexts.size(); ++i) {
        const double y = ValueToY(out, out.valueTicks[i]);
        out.valueLabels.push_back({QRectF(area.left(), y - valueFm.height() / 2,
                                          labelsRight - area.left(), valueFm.height()),
                                   valueTexts[i]});
    }

    QVector<const TBarSeries *> shown;
    int slots = 0;
    for (const TBarSeries *s : series) {
        if (s->Count() > 0)
            shown.push_back(s);
        slots = std::max(slots, s->Count());
    }
    // Series without points keep an empty entry, so indexes match the caller's list.
    out.bars.resize(series.size());
    // Leaving here avoids dividing by zero below; a slot count above zero also means that shown is
    // not empty.
    if (slots == 0)
        return out;
    // Each slot is shared equally by the series that have points. A plot 300 wide with 3 slots and
    // 2 series has slots of 100 and shares of 50; at 70 percent a bar is 35 wide with 7.5 free on
    // either side.
    const double slot = plot.width() / slots;
    const double subSlot = slot / shown.size();
    for (qsizetype k = 0; k < shown.size(); ++k) {
        const TBarSeries *s = shown[k];
        const TBarSeriesSettings &ss = s->settings();
        const QFontMetricsF markFm(ss.marksFont);
        QVector<BarGeometry> &bars = out.bars[series.indexOf(s)];
        const double barWidth = subSlot * ss.barWidthPercent / 100.0;
        for (int i = 0; i < s->Count(); ++i) {
            const TChartPoint &p = s->Point(i);
            BarGeometry b;
            b.color = p.color;
            const double left = plot.left() + i * slot + k * subSlot + (subSlot - barWidth) / 2;
            // Ordering value and origin keeps the height from going negative for bars below the
            // origin.
            const double yTop = ValueToY(out, std::max(p.value, ss.barOrigin));
            const double yFoot = ValueToY(out, std::min(p.value, ss.barOrigin));
            b.front = QRectF(left, yTop, barWidth, yFoot - yTop);
            if (depth > 0) {
                const QPointF d = out.depth;
                b.top = QPolygonF({b.front.topLeft(), b.front.topRight(), b.front.topRight() + d,
                                   b.front.topLeft() + d});
                b.side = QPolygonF({b.front.topRight(), b.front.bottomRight(),
                                    b.front.bottomRight() + d, b.front.topRight() + d});
            }
            if (ss.marksVisible) {
                b.markText = FormatValue(p.value, ss.valueFormat, locale);
                // Half the depth to the right is the middle of the bar's top face in 3D.
                const double cx = b.front.center().x() + depth / 2;
                const QSizeF box = markBoxSize(markFm, b.markText);
                const double mw = box.width();
                const double mh = box.height();
                if (p.value >= ss.barOrigin) {
                    const QPointF from(cx, b.front.top() - depth / 2);
                    b.arrow = QLineF(from, from - QPointF(0, ss.arrowLength));
                    b.mark = QRectF(cx - mw / 2, b.arrow.y2() - mh, mw, mh);
                } else {
                    const QPointF from(cx, b.front.bottom());
                    b.arrow = QLineF(from, from + QPointF(0, ss.arrowLength));
                    b.mark = QRectF(cx - mw / 2, b.arrow.y2(), mw, mh);
                }
            }
            bars.push_back(b);
        }
    }

    if (showCategory && st.bottomAxis.labels) {
        const double top = plot.bottom() + (st.bottomAxis.ticks ? kAxisTickLength : 0) + 1;
        for (int i = 0; i < slots; ++i) {
            QString text;
            // The first series that reaches this slot names it, so a shorter series leaves later
            // slots to a longer one.
            for (const TBarSeries *s : shown) {
                if (i < s->Count()) {
                    text = s->Point(i).label;
                    break;
                }
            }
            const double cx = plot.left() + (i + 0.5) * slot;
            const double tw = categoryFm.horizontalAdvance(text);
            out.categoryLabels.push_back({QRectF(cx - tw / 2, top, tw, categoryFm.height()), text});
        }
    }
    return out;
}
