#include "ResultsChartModel.h"

#include "FormValues.h"

ChartSettings ResultsChartSettings()
{
    ChartSettings s;
    s.colours = {ColorToQColor(kResultsChartColor), ColorToQColor(16777215)};
    s.depthPercent = 12;
    s.barWidthPercent = 75;
    s.categoryFont = MakeFont(QStringLiteral("Liberation Sans"), 11);
    // Silver lines read on the window's dark ground and on the printed sheet's white one.
    s.axisLineColor = QColor(192, 192, 192);
    s.arrowLength = 20;
    s.marksFont = MakeFont(QStringLiteral("Liberation Sans"), 11);
    s.marksBackColor = ColorToQColor(12058623);
    s.marksFontColor = Qt::black;
    s.marksArrowColor = QColor(192, 192, 192);
    s.valueFormat = QStringLiteral("#,##0.##");
    return s;
}

ChartBars ResultsChartBars(const MesureCorporelle &m)
{
    return {{m.boyd, QStringLiteral("BOYD"), ColorToQColor(168)},
            {m.dubois, QStringLiteral("DUBOIS"), ColorToQColor(33023)},
            {m.gehan, QStringLiteral("GEHAN"), ColorToQColor(8421631)},
            {m.haycock, QStringLiteral("HAYCOCK"), ColorToQColor(8421631)},
            {m.mosteller, QStringLiteral("MOSTELLER"), ColorToQColor(8421631)}};
}

ChartColours PaperChartColours() { return {ColorToQColor(16777215), ColorToQColor(0)}; }
