#include "ResultsChart.h"

#include "Graphics.h"
#include "TBarSeries.h"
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

void SetupResultsChart(TChart *chart, TBarSeries *series)
{
    TChartSettings c = chart->settings();
    c.color = ColorToQColor(kResultsChartColor);
    c.backWallColor = ColorToQColor(kResultsChartColor);
    c.bevelWidth = 0;
    c.view3DWalls = false;
    c.view3D = true;
    c.orthogonal = true;
    c.chart3DPercent = 12;
    c.titleVisible = false;
    c.titleText.clear();
    c.legendVisible = false;
    c.leftAxis.visible = false;
    c.leftAxis.axisLine = false;
    c.leftAxis.labels = false;
    c.leftAxis.ticks = false;
    c.leftAxis.minorTicks = false;
    c.leftAxis.grid = false;
    c.bottomAxis.visible = true;
    c.bottomAxis.labels = true;
    c.bottomAxis.labelsFont = MakeFont("Arial", 11);
    c.bottomAxis.labelsColor = ColorToQColor(16777215);
    // Silver lines read on the window's dark ground and on the printed sheet's white one.
    c.bottomAxis.lineColor = QColor(192, 192, 192);
    c.clipPoints = false;
    c.allowZoom = false;
    c.allowPanning = false;
    chart->setSettings(c);

    TBarSeriesSettings s = series->settings();
    s.barStyle = TBarStyle::RectGradient;
    s.barWidthPercent = 75;
    s.barPenVisible = false;
    s.dark3D = false;
    s.barOrigin = 0;
    s.marksVisible = true;
    s.arrowLength = 20;
    s.marksBackColor = ColorToQColor(12058623);
    s.marksFont = MakeFont("Arial", 11);
    s.marksArrowColor = QColor(192, 192, 192);
    s.valueFormat = QStringLiteral("#,##0.##");
    s.showInLegend = false;
    series->setSettings(s);
    series->setParentChart(chart);
    synthOf(chart);
}

void RebuildBars(TBarSeries *series, const MesureCorporelle &m)
{
    series->Clear();
    series->Add(m.boyd, QStringLiteral("BOYD"), ColorToQColor(168));
    series->Add(m.dubois, QStringLiteral("DUBOIS"), ColorToQColor(33023));
    series->Add(m.gehan, QStringLiteral("GEHAN"), ColorToQColor(8421631));
    series->Add(m.haycock, QStringLiteral("HAYCOCK"), ColorToQColor(8421631));
    series->Add(m.mosteller, QStringLiteral("MOSTELLER"), ColorToQColor(8421631));
}

void ResultsChartMouseDown(TChart *chart)
{
    TMouseSynth *synth = synthOf(chart);
    if (synth->TakeEcho())
        return;
    synth->ClickAtPointer();
}

void ResultsChartMouseWheel(bool &handled) { handled = true; }
