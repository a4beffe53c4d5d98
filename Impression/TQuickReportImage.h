#pragma once
// The printed result sheet: one A4 portrait page with the logo, the title, the patient's
// identity with the height and weight the results were computed from, the six results and the
// results chart, printed straight to the default printer.
//
// Architecture: the page is a form description (TQuickReportImage.ui) of our report items
// (TQuickRep, TQRBand, TQRLabel, TQRImage, TQRChart) in their drawing order, with their boxes
// in millimetres from the paper's corner; the value labels name the snapshot's texts they
// print. The sheet is created hidden at its first use and never shown. Print(snapshot) draws
// the page from what the main window showed when Print was chosen: its ten texts, the height
// and weight of its results, and its bars in the chart's paper colours. Nothing of the main
// window is read or changed while printing.

#include "report/TQuickRep.h"

#include <memory>

class TQRChart;
class TQRLabel;
namespace Ui {
class TQuickReportImage;
}

class TQuickReportImage : public TQuickRep {
    Q_OBJECT
public:
    explicit TQuickReportImage(QWidget *parent = nullptr);
    ~TQuickReportImage() override;

    // The sheet's items, by their names in the form.
    TQRLabel *label(const char *name) const;
    TQRChart *QRChart1() const;

private:
    std::unique_ptr<Ui::TQuickReportImage> m_ui;
};
