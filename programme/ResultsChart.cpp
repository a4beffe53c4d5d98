#include "ResultsChart.h"

#include "ResultsChartModel.h"
#include "TChart.h"
#include "TMouseSynth.h"

namespace {

const char *const kSynthName = "Chart1MouseSynth";

TMouseSynth *synthOf(TChart *chart)
{
    auto *synth =
        chart->findChild<TMouseSynth *>(QLatin1String(kSynthName), Qt::FindDirectChildrenOnly);
    if (!synth) {
        synth = new TMouseSynth(chart);
        synth->setObjectName(QLatin1String(kSynthName));
    }
    return synth;
}

} // namespace

void SetupResultsChart(TChart *chart)
{
    chart->setSettings(ResultsChartSettings());
    synthOf(chart);
}

void ResultsChartMouseDown(TChart *chart)
{
    TMouseSynth *synth = synthOf(chart);
    if (synth->TakeEcho())
        return;
    synth->ClickAtPointer(chart);
}

void ResultsChartMouseWheel(bool &handled) { handled = true; }
