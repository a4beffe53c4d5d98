#pragma once
// One bar of a bar chart as a value: its height, the category label under it and its colour.

#include <QColor>
#include <QString>
#include <QVector>

struct ChartBar {
    double value = 0;
    QString label;
    QColor color;

    bool operator==(const ChartBar &) const = default;
};

using ChartBars = QVector<ChartBar>;
