#pragma once
// Where everything of a bar chart goes for a size in pixels: the panel, each bar's three faces,
// its mark with its text and arrow, the category labels with their ticks and the axis line.
// Pure geometry, nothing painted, so that tests check it directly.
//
// The bars stand on zero and the value scale runs from zero to the tallest bar; a value below
// zero (no body surface is) draws as a flat bar at the axis, with its mark.

#include "core/ChartBar.h"
#include "core/ChartSettings.h"

#include <QLineF>
#include <QLocale>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

// Length of the ticks under the category axis, in pixels.
inline constexpr double kChartTickLength = 4;

struct BarGeometry {
    QRectF front;   // the face towards the viewer
    QPolygonF top;  // empty without depth
    QPolygonF side; // the right-hand face; empty without depth
    QColor color;
    QLineF arrow; // from the middle of the top face up to the mark
    QRectF mark;
    QString markText;
};

struct CategoryLabel {
    QRectF box;
    QString text;
    QLineF tick;
};

struct ChartLayout {
    QRectF panel; // the whole chart
    QRectF plot;  // the front plane of the plot area
    double depth = 0;
    double top = 1; // the value at the plot's top edge
    QLineF axisLine;
    QVector<BarGeometry> bars;
    QVector<CategoryLabel> categories;
};

ChartLayout layoutChart(const ChartSettings &settings, const ChartBars &bars, const QSize &size,
                        const QLocale &locale);
