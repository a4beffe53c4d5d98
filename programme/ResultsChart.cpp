/*
 * Applies the results chart's fixed settings and answers its mouse events, finding the chart's one
 * click synthesiser again by name among its direct children.
 */
#include "programme/ResultsChart.h"

#include "core/ResultsChartModel.h"
#include "kit/MouseSynth.h"
#include "kit/TChart.h"

namespace {

const char *const kSynthName = "Chart1MouseSynth";

MouseSynth *synthOf(TChart *chart)
{
    auto *synth =
        chart->findChild<MouseSynth *>(QLatin1String(kSynthName), Qt::FindDirectChildrenOnly);
    if (!synth) {
        // Made on first use and owned by the chart, so it lives as long as the chart.
        synth = new MouseSynth(chart);
        synth->setObjectName(QLatin1String(kSynthName));
    }
    return synth;
}

} // namespace

void setupResultsChart(TChart *chart)
{
    chart->setSettings(resultsChartSettings());
    synthOf(chart);
}

void resultsChartMouseDown(TChart *chart)
{
    MouseSynth *synth = synthOf(chart);
    // Tested before emitting: otherwise each emitted click would come back as a press and emit
    // another.
    if (synth->takeEcho())
        return;
    synth->clickAtPointer(chart);
}

void resultsChartMouseWheel(bool &handled) { handled = true; }
