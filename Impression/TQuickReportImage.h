#pragma once
// The printed result sheet: one A4 portrait page with the logo, the title, the patient's
// identity, the six results and a copy of the main results chart, printed straight to the
// default printer.
//
// Architecture: the page is a form description (TQuickReportImage.ui) of our report items
// (toolkit TQuickRep, TQRBand, TQRLabel, TQRImage, TQRChart) in their drawing order, with
// their boxes in millimetres from the paper's corner. The sheet is created hidden at start-up
// and never shown; PrintSheet() sets the ten value texts and prints. While the page is produced
// the report asks twice for data; each time QuickRepNeedData recolours the main chart for paper,
// copies it into the sheet's chart item and puts its colours back.

#include "SheetValues.h"
#include "TChart.h"
#include "TQuickRep.h"

#include <QPointer>
#include <QString>

#include <memory>

class TQRChart;
class TQRDBChart;
class TQRLabel;
namespace Ui {
class TQuickReportImage;
}

// The result sheet report.
class TQuickReportImage : public TQuickRep {
    Q_OBJECT
public:
    explicit TQuickReportImage(QWidget *parent = nullptr);
    ~TQuickReportImage() override;

    // Sets the ten value items, then prints the sheet with a copy of `mainChart` on it.
    void PrintSheet(const SheetValues &values, TChart *mainChart);

    // The chart that each data request copies (the main window's Chart1).
    void setMainChart(TChart *chart) { m_mainChart = chart; }
    TChart *mainChart() const { return m_mainChart; }

    // The sheet's items, by their names in the form.
    TQRLabel *label(const char *name) const;
    TQRChart *QRChart1() const;
    TQRDBChart *QRDBChart1() const;

    void QuickRepNeedData(TQuickRep *sender, bool &moreData);

private:
    std::unique_ptr<Ui::TQuickReportImage> m_ui;
    QPointer<TChart> m_mainChart;
};

// Replaces the chart inside `target` by a copy of `source`: its settings and clones of its
// series, each clone owned by the owner of the series it copies.
void CopyChartToReport(TChart *source, TQRChart *target);
