#include "ResultsChartModel.h"

namespace {

// The form descriptions' 24-bit colours have red in the low byte.
QColor fromFormColor(int color)
{
    return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

// Arial at a character height in pixels, as the main window's form gives it.
QFont arial(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(false);
    f.setUnderline(false);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace

ChartSettings ResultsChartSettings()
{
    ChartSettings s;
    s.colours = {fromFormColor(kResultsChartColor), fromFormColor(16777215)};
    s.depthPercent = 12;
    s.barWidthPercent = 75;
    s.categoryFont = arial(11);
    // Silver lines read on the window's dark ground and on the printed sheet's white one.
    s.axisLineColor = QColor(192, 192, 192);
    s.arrowLength = 20;
    s.marksFont = arial(11);
    s.marksBackColor = fromFormColor(12058623);
    s.marksFontColor = Qt::black;
    s.marksArrowColor = QColor(192, 192, 192);
    s.valueFormat = QStringLiteral("#,##0.##");
    return s;
}

ChartBars ResultsChartBars(const MesureCorporelle &m)
{
    return {{m.boyd, QStringLiteral("BOYD"), fromFormColor(168)},
            {m.dubois, QStringLiteral("DUBOIS"), fromFormColor(33023)},
            {m.gehan, QStringLiteral("GEHAN"), fromFormColor(8421631)},
            {m.haycock, QStringLiteral("HAYCOCK"), fromFormColor(8421631)},
            {m.mosteller, QStringLiteral("MOSTELLER"), fromFormColor(8421631)}};
}

ChartColours PaperChartColours() { return {fromFormColor(16777215), fromFormColor(0)}; }
