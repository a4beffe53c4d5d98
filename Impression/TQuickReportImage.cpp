#include "TQuickReportImage.h"

#include "ResultsChartModel.h"
#include "TQRChart.h"
#include "TQRLabel.h"
#include "ui_TQuickReportImage.h"

TQuickReportImage::TQuickReportImage(QWidget *parent)
    : TQuickRep(parent), m_ui(std::make_unique<Ui::TQuickReportImage>())
{
    m_ui->setupUi(this);
    // The main window's chart as it looks on paper: white ground, black category labels.
    m_ui->QRChart1->setSettings(ResultsChartSettings());
    m_ui->QRChart1->setColours(PaperChartColours());
}

TQuickReportImage::~TQuickReportImage() = default;

TQRLabel *TQuickReportImage::label(const char *name) const
{
    return findChild<TQRLabel *>(QString::fromLatin1(name));
}

TQRChart *TQuickReportImage::QRChart1() const { return m_ui->QRChart1; }
