#pragma once
// How a bar chart looks, as plain values: one row of 3D bars on a category axis, each bar with
// its value in a mark above it. The two colours that differ between the screen and paper are
// kept apart in ChartColours, so one drawing serves both without changing the chart shown.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

struct ChartColours {
    QColor ground;         // the whole panel
    QColor categoryLabels; // the texts under the bars

    bool operator==(const ChartColours &) const = default;
};

struct ChartSettings {
    ChartColours colours{Qt::white, Qt::black};
    // Percent of the panel's width (left, right) and height (top, bottom) kept clear.
    QMargins margins = QMargins(3, 4, 3, 4);
    int depthPercent = 15;    // 3D depth, in percent of half the panel's shorter side
    int barWidthPercent = 70; // of the room each bar has along the category axis
    QFont categoryFont;
    QColor axisLineColor = Qt::black; // the category axis and its ticks
    int arrowLength = 8;              // pixels between a bar's top face and its mark
    QFont marksFont;
    QColor marksBackColor = QColor(255, 255, 180);
    QColor marksFontColor = Qt::black;
    QColor marksArrowColor = Qt::white;
    QString valueFormat = QStringLiteral("#,##0.###"); // see formatMarkValue

    bool operator==(const ChartSettings &) const = default;
};
