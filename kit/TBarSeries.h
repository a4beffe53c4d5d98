#pragma once
// TBarSeries: one bar series of a TChart - its points (value, label, colour) and its drawing
// settings. It never paints itself; its chart lays out and paints every series.
//
// Ownership follows the Qt object tree: the QObject parent (the "owner") destroys the series.
// Being shown in a chart is a separate link (setParentChart), so a series can belong to a window
// while a printed sheet's chart draws it. A destroyed series leaves its chart by itself.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class TChart;

struct TChartPoint {
    double value = 0;
    QString label;
    QColor color;
};

enum class TBarStyle {
    Rectangle,    // every face filled flat with the bar's colour
    RectGradient, // front face shaded vertically from white at the foot to the bar's colour
};

// Every setting of a bar series as one copyable value.
struct TBarSeriesSettings {
    TBarStyle barStyle = TBarStyle::Rectangle;
    int barWidthPercent = 70;  // of the room each bar has along the category axis
    bool barPenVisible = true; // outline of each face
    QColor barPenColor = Qt::black;
    bool dark3D = true; // top and side faces darker than the front
    bool marksVisible = true;
    int arrowLength = 8; // pixels between the bar's top and its mark
    QColor marksBackColor = QColor(255, 255, 180);
    QColor marksFontColor = Qt::black;
    QColor marksArrowColor = Qt::white; // the line joining a mark to its bar
    QFont marksFont;
    QString valueFormat = QStringLiteral("#,##0.###");
    bool showInLegend = true;
    double barOrigin = 0; // the value the bars stand on

    bool operator==(const TBarSeriesSettings &) const = default;
};

class TBarSeries : public QObject {
    Q_OBJECT
public:
    explicit TBarSeries(QObject *owner = nullptr);
    ~TBarSeries() override;

    void Clear();
    void Add(double value, const QString &label, const QColor &color);
    int Count() const { return int(m_points.size()); }
    const TChartPoint &Point(int index) const { return m_points.at(index); }
    const QVector<TChartPoint> &Points() const { return m_points; }

    // A point's mark text: its value in valueFormat, in the user's locale.
    QString MarkText(int index) const;

    const TBarSeriesSettings &settings() const { return m_settings; }
    void setSettings(const TBarSeriesSettings &settings);

    // A new series of this class owned by `owner`, with these settings and all these points;
    // it is in no chart until setParentChart().
    TBarSeries *Clone(QObject *owner) const;

    // Moves the series to `chart` (appended to its series), out of the chart it was in;
    // nullptr only takes it out.
    void setParentChart(TChart *chart);
    TChart *parentChart() const { return m_chart; }

Q_SIGNALS:
    // Points or settings changed: the chart showing the series repaints.
    void changed();

private:
    QVector<TChartPoint> m_points;
    TBarSeriesSettings m_settings;
    QPointer<TChart> m_chart;
};
