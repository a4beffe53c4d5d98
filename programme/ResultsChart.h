#pragma once
// The main window's results chart: the settings of Chart1 and Series1, the rebuild of the five
// bars from the body measurement record, and the bodies of the chart's two handlers.
//
// How Tprogramform uses it (Chart1 is a TChart promoted in the .ui at 360, 184, 409 x 313;
// Series1 a TBarSeries owned by the window):
//
//   In the constructor, after setupUi:
//     Series1 = new TBarSeries(this);
//     SetupResultsChart(Chart1, Series1);          // also puts Series1 into Chart1
//     connect(Chart1, &TChart::mousePressed, this,
//             [this](Qt::MouseButton b, Qt::KeyboardModifiers s, const QPoint &p) {
//                 Application()->Guard([&] { Chart1MouseDown(b, s, p.x(), p.y()); });
//             });
//     // Direct connection (the default for a same-thread receiver): `handled` is read back.
//     connect(Chart1, &TChart::mouseWheel, this,
//             [this](Qt::KeyboardModifiers s, int delta, const QPoint &p, bool &handled) {
//                 Application()->Guard([&] { Chart1MouseWheel(s, delta, p, handled); });
//             });
//
//   void Tprogramform::Chart1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
//       { ResultsChartMouseDown(Chart1); }
//   void Tprogramform::Chart1MouseWheel(Qt::KeyboardModifiers, int, const QPoint &, bool &handled)
//       { ResultsChartMouseWheel(handled); }
//
//   Compute, step 6, and New, step 5:  RebuildBars(Series1, <the window's record>);
//   The show handler gives the focus to Chart1 (Chart1->setFocus()).
//
// For the printed sheet, the chart's colours are changed with Chart1->setColor() and
// Chart1->setBottomAxisLabelsColor() and put back with kResultsChartColor and white.

#include "MesureCorporelle.h"

#include <Qt>

class TBarSeries;
class TChart;

// The chart's background, the main window's colour.
inline constexpr int kResultsChartColor = 3755341;

// Every setting of the results chart and of its one series; puts the series into the chart.
void SetupResultsChart(TChart *chart, TBarSeries *series);

// Empties the series, then adds BOYD, DUBOIS, GEHAN, HAYCOCK and MOSTELLER with the record's
// five surfaces and their colours.
void RebuildBars(TBarSeries *series, const MesureCorporelle &m);

// Chart1MouseDown: emits one left click at the pointer, unless this press is such a click
// coming back, so one press of the user gives at most one emitted click.
void ResultsChartMouseDown(TChart *chart);

// Chart1MouseWheel: the wheel is swallowed, so the chart never shifts its value axis.
void ResultsChartMouseWheel(bool &handled);
