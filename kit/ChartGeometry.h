#pragma once
// ChartGeometry: the layout of a TChart as pure functions of its settings, its series' points
// and a size in pixels - where the panel's parts, the walls, each bar's faces, its mark and its
// category label go. Nothing here paints, so tests can check the geometry directly.

#include "TBarSeries.h"

#include <QLineF>
#include <QLocale>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

struct TChartSettings;

// Length of the axes' ticks, in pixels.
inline constexpr double kAxisTickLength = 4;

// A value written with a format such as "#,##0.##": '0' a digit always shown, '#' a digit shown
// when it is not a trailing zero of the fraction, ',' before the point groups the integer digits
// by three with the locale's separator, '.' the locale's decimal separator.
QString FormatValue(double value, const QString &format, const QLocale &locale);

// The value axis' range before any shift: the values and the bars' origin, never empty.
struct ValueRange {
    double minimum = 0;
    double maximum = 1;
};
ValueRange AutoValueRange(const QVector<const TBarSeries *> &series);
// The range as drawn: AutoValueRange moved by `axisShift` times its own span.
ValueRange ShiftedValueRange(const QVector<const TBarSeries *> &series, double axisShift);

// Round steps (1, 2 or 5 times a power of ten) giving at most `maxSteps` steps over the range.
double AxisStep(double range, int maxSteps);

struct BarGeometry {
    QRectF front;   // the face towards the viewer
    QPolygonF top;  // empty without 3D
    QPolygonF side; // the right-hand face; empty without 3D
    QColor color;
    QLineF arrow; // from the bar's top (or foot, for bars below the origin) to its mark
    QRectF mark;  // empty when marks are hidden
    QString markText;
};

struct AxisLabel {
    QRectF box;
    QString text;
};

struct ChartLayout {
    QRectF panel;    // the whole chart
    QRectF title;    // empty when hidden
    QRectF legend;   // empty when hidden
    QRectF plot;     // the front plane of the plot area
    QPointF depth;   // offset from the front plane to the back plane (right and up)
    ValueRange axis; // as drawn, shift included
    QVector<QVector<BarGeometry>> bars; // per series, per point
    QVector<AxisLabel> categoryLabels;  // one per bar slot
    QVector<AxisLabel> valueLabels;     // empty when the value axis or its labels are hidden
    QVector<double> valueTicks;         // values of the value axis' ticks and grid lines
};

// The whole layout for `size`; `axisShift` moves the value axis by that fraction of its range.
ChartLayout LayoutChart(const TChartSettings &settings, const QVector<const TBarSeries *> &series,
                        const QSize &size, double axisShift, const QLocale &locale);

// The vertical pixel of a value on the front plane.
double ValueToY(const ChartLayout &layout, double value);
