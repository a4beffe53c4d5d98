/*
 * Stores one bar series' points and settings, with Clear, Add and setSettings emitting changed()
 * when they alter them, and manages the link to a chart separately from QObject ownership.
 */
#include "TBarSeries.h"

#include "ChartGeometry.h"
#include "TChart.h"

#include <QLocale>

TBarSeries::TBarSeries(QObject *owner) : QObject(owner) {}

TBarSeries::~TBarSeries()
{
    // As a QPointer, m_chart reads null once the chart is destroyed, so a series that outlives it
    // skips this.
    if (m_chart)
        m_chart->detach(this);
}

void TBarSeries::Clear()
{
    if (m_points.isEmpty())
        return;
    m_points.clear();
    Q_EMIT changed();
}

void TBarSeries::Add(double value, const QString &label, const QColor &color)
{
    m_points.push_back({value, label, color});
    Q_EMIT changed();
}

QString TBarSeries::MarkText(int index) const
{
    // The default locale is the user's unless a test pins another one.
    return FormatValue(Point(index).value, m_settings.valueFormat, QLocale());
}

void TBarSeries::setSettings(const TBarSeriesSettings &settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    Q_EMIT changed();
}

TBarSeries *TBarSeries::Clone(QObject *owner) const
{
    auto *copy = new TBarSeries(owner);
    copy->m_settings = m_settings;
    copy->m_points = m_points;
    return copy;
}

// The old chart is left while m_chart still names it; the new one is stored before attach(), so
// parentChart() is already right during that call.
void TBarSeries::setParentChart(TChart *chart)
{
    if (chart == m_chart)
        return;
    if (m_chart)
        m_chart->detach(this);
    m_chart = chart;
    if (chart)
        chart->attach(this);
}
