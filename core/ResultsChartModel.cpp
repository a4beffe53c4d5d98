/*
 * Supplies the results chart's fixed look and turns a measurement into its five bars. The settings
 * carry the screen colours; paperChartColours gives the pair to use in their place on paper, so
 * the rest of the look stays common to both. Settings not assigned here, such as the margins, keep
 * the defaults of ChartSettings.
 */
#include "core/ResultsChartModel.h"

#include "core/FormValues.h"

ChartSettings resultsChartSettings()
{
    ChartSettings s;
    s.colours = {colorToQColor(kResultsChartColor), colorToQColor(16777215)};
    s.depthPercent = 12;
    s.barWidthPercent = 75;
    s.categoryFont = makeFont(QStringLiteral("Liberation Sans"), 11);
    // Silver lines read on the window's dark ground and on the printed sheet's white one.
    s.axisLineColor = QColor(192, 192, 192);
    s.arrowLength = 20;
    s.marksFont = makeFont(QStringLiteral("Liberation Sans"), 11);
    s.marksBackColor = colorToQColor(12058623);
    s.marksFontColor = Qt::black;
    s.marksArrowColor = QColor(192, 192, 192);
    s.valueFormat = QStringLiteral("#,##0.##");
    return s;
}

// The values are taken over as they stand in `m`, with nothing computed here. The last three bars
// share one colour, red 255 with green and blue 128.
ChartBars resultsChartBars(const BodyMeasurement &m)
{
    return {{m.boyd, QStringLiteral("BOYD"), colorToQColor(168)},
            {m.dubois, QStringLiteral("DUBOIS"), colorToQColor(33023)},
            {m.gehan, QStringLiteral("GEHAN"), colorToQColor(8421631)},
            {m.haycock, QStringLiteral("HAYCOCK"), colorToQColor(8421631)},
            {m.mosteller, QStringLiteral("MOSTELLER"), colorToQColor(8421631)}};
}

// White ground with black labels; the screen's labels are white and would vanish on it.
ChartColours paperChartColours() { return {colorToQColor(16777215), colorToQColor(0)}; }
