#pragma once
// TQRChart: a chart item of a printed page. It holds one TQRDBChart, laid out for the box's size
// in pixels at 96 dots per inch and scaled into the box, so the chart keeps the page's scale.

#include "TQRPrintable.h"

#include <QSize>

class TQRDBChart;

class TQRChart : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRChart(QWidget *parent = nullptr);

    // The chart inside: the item's first child chart.
    TQRDBChart *Chart() const;

    // The size in design pixels that the chart is laid out for.
    static QSize layoutSize(const QSizeF &boxMm);

    void print(QPainter &painter) const override;
};
