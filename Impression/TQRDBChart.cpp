/*
 * Takes over the base chart's settings and changes only the bevel width.
 */
#include "TQRDBChart.h"

TQRDBChart::TQRDBChart(QWidget *parent) : TChart(parent)
{
    TChartSettings s = settings();
    s.bevelWidth = 0;
    setSettings(s);
}
