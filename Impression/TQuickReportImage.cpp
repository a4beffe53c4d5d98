#include "Impression/TQuickReportImage.h"

#include "core/ResultsChartModel.h"
#include "report/TQRChart.h"
#include "report/TQRLabel.h"
#include "ui_TQuickReportImage.h"

#include <stdexcept>

TQuickReportImage::TQuickReportImage(QWidget *parent)
    : TQuickRep(parent), m_ui(std::make_unique<Ui::TQuickReportImage>())
{
    m_ui->setupUi(this);
    // The main window's chart as it looks on paper: white ground, black category labels.
    m_ui->QRChart1->setSettings(resultsChartSettings());
    m_ui->QRChart1->setColours(paperChartColours());
    // A value reaches left over the empty page up to a gap after its caption's ink: a value
    // naming no caption of the page would have no such limit.
    for (const TQRLabel *value : findChildren<TQRLabel *>()) {
        if (value->after().isEmpty())
            continue;
        const TQRLabel *caption = findChild<TQRLabel *>(value->after());
        if (!caption || !caption->field().isEmpty())
            throw std::invalid_argument("no caption label named " + value->after().toStdString());
    }
}

TQuickReportImage::~TQuickReportImage() = default;

TQRLabel *TQuickReportImage::label(const char *name) const
{
    return findChild<TQRLabel *>(QString::fromLatin1(name));
}

TQRChart *TQuickReportImage::QRChart1() const { return m_ui->QRChart1; }
