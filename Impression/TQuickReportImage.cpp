#include "TQuickReportImage.h"

#include "Graphics.h"
#include "TBarSeries.h"
#include "TChart.h"
#include "TQRChart.h"
#include "TQRDBChart.h"
#include "TQRLabel.h"
#include "ui_TQuickReportImage.h"

namespace {

// Paper colours for the main chart while it is copied; its own colours come back when the copy
// is done, also when the copy fails.
class PaperColours {
public:
    explicit PaperColours(TChart *chart)
        : m_chart(chart), m_color(chart->color()), m_labelsColor(chart->bottomAxisLabelsColor())
    {
        m_chart->setColor(ColorToQColor(16777215));
        m_chart->setBottomAxisLabelsColor(ColorToQColor(0));
    }
    ~PaperColours()
    {
        m_chart->setColor(m_color);
        m_chart->setBottomAxisLabelsColor(m_labelsColor);
    }
    PaperColours(const PaperColours &) = delete;
    PaperColours &operator=(const PaperColours &) = delete;

private:
    TChart *m_chart;
    QColor m_color;
    QColor m_labelsColor;
};

} // namespace

TQuickReportImage::TQuickReportImage(QWidget *parent)
    : TQuickRep(parent), m_ui(std::make_unique<Ui::TQuickReportImage>())
{
    m_ui->setupUi(this);
    OnNeedData = [this](TQuickRep *sender, bool &moreData) { QuickRepNeedData(sender, moreData); };
}

TQuickReportImage::~TQuickReportImage() = default;

TQRLabel *TQuickReportImage::label(const char *name) const
{
    return findChild<TQRLabel *>(QString::fromLatin1(name));
}

TQRChart *TQuickReportImage::QRChart1() const { return m_ui->QRChart1; }

TQRDBChart *TQuickReportImage::QRDBChart1() const { return m_ui->QRDBChart1; }

void TQuickReportImage::PrintSheet(const SheetValues &values, TChart *mainChart)
{
    m_ui->QRLabel2->setCaption(values.nom);
    m_ui->QRLabel3->setCaption(values.prenom);
    m_ui->QRLabel4->setCaption(values.naissance);
    m_ui->QRLabel5->setCaption(values.examen);
    m_ui->QRLabel34->setCaption(values.imc);
    m_ui->QRLabel8->setCaption(values.boyd);
    m_ui->QRLabel10->setCaption(values.dubois);
    m_ui->QRLabel12->setCaption(values.gehan);
    m_ui->QRLabel18->setCaption(values.haycock);
    m_ui->QRLabel6->setCaption(values.mosteller);
    setMainChart(mainChart);
    Print();
}

void TQuickReportImage::QuickRepNeedData(TQuickRep *, bool &)
{
    if (!m_mainChart)
        return;
    const PaperColours paper(m_mainChart);
    CopyChartToReport(m_mainChart, m_ui->QRChart1);
}

void CopyChartToReport(TChart *source, TQRChart *target)
{
    TQRDBChart *chart = target->Chart();
    chart->RemoveAllSeries();
    chart->AssignSettings(*source);
    const int count = source->SeriesCount();
    for (int i = 0; i < count; ++i) {
        TBarSeries *series = source->Series(i);
        series->Clone(series->parent())->setParentChart(chart);
    }
}
