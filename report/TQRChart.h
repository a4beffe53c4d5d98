#pragma once
// TQRChart: a chart item of a printed page. It draws the snapshot's bars with its own settings
// and colours, laid out for the box's size in pixels at 96 dots per inch and scaled into the
// box, so the chart keeps the page's scale.

#include "core/ChartSettings.h"
#include "report/ReportItem.h"

#include <QSize>

class TQRChart : public ReportItem {
    Q_OBJECT
public:
    explicit TQRChart(QWidget *parent = nullptr);

    const ChartSettings &settings() const { return m_settings; }
    void setSettings(const ChartSettings &settings) { m_settings = settings; }
    const ChartColours &colours() const { return m_colours; }
    void setColours(const ChartColours &colours) { m_colours = colours; }

    // The size in design pixels that the chart is laid out for.
    static QSize layoutSize(const QSizeF &boxMm);

    void print(QPainter &painter, const PrintSnapshot &snapshot) const override;

private:
    ChartSettings m_settings;
    ChartColours m_colours;
};
