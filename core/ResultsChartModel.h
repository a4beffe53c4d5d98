#pragma once
// The results chart of the main window as values: its fixed look, the five bars of a body
// measurement record, and the colours it takes on paper.

#include "calc/BodyMeasurement.h"
#include "core/ChartBar.h"
#include "core/ChartSettings.h"

// The chart's ground on screen, the main window's colour (red in the low byte).
inline constexpr int kResultsChartColor = 3755341;

ChartSettings resultsChartSettings();

// BOYD, DUBOIS, GEHAN, HAYCOCK and MOSTELLER with the record's five surfaces and their colours.
ChartBars resultsChartBars(const BodyMeasurement &m);

// White ground and black category labels: the marks and bars keep their screen colours.
ChartColours paperChartColours();
