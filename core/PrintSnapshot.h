#pragma once
// What a print carries from the main window to the result sheet, taken when Print is chosen:
// the ten texts (with the height and weight of the results) and the five bars exactly as the
// window shows them. The bars are the chart's, not recomputed from the record: after a failed
// Compute the chart may still show the previous bars, and the paper shows what the screen shows.

#include "core/ChartBar.h"
#include "core/SheetValues.h"

struct PrintSnapshot {
    SheetValues values;
    ChartBars bars;

    bool operator==(const PrintSnapshot &) const = default;
};
