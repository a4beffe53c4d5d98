#pragma once
// TQRDBChart: the chart that a printed page's chart item holds; an ordinary chart without a
// bevel, filled by copying a chart shown on screen.

#include "TChart.h"

class TQRDBChart : public TChart {
    Q_OBJECT
public:
    explicit TQRDBChart(QWidget *parent = nullptr);
};
