#pragma once
// The main window's results chart (Chart1): its look, and the bodies of its two handlers. The
// bars come from the body measurement record through resultsChartBars, each time Compute or
// New has changed the record.

#include <Qt>

class TChart;

// The results chart's fixed look, and the mouse synthesiser its press handler uses.
void setupResultsChart(TChart *chart);

// Chart1MouseDown: emits one left click at the pointer, unless this press is such a click
// coming back, so one press of the user gives at most one emitted click; and only while the
// pointer is still over the chart, so the click can land nowhere else.
void resultsChartMouseDown(TChart *chart);

// Chart1MouseWheel: the chart keeps every wheel turn, so nothing behind it scrolls.
void resultsChartMouseWheel(bool &handled);
