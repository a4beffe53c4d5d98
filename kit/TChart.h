#pragma once
// Our chart widget: a panel that lays out and paints bar series as a 3D bar chart with value
// marks, category labels, an optional title, legend, walls and value axis.
//
// Architecture: TChartSettings (chart level) and TBarSeriesSettings (per series) are plain
// values; ChartGeometry turns them, the points and a size into rectangles and polygons (pure
// functions, no painting); draw() paints that layout on any QPainter, so the widget and the
// printed sheet share one drawing. Mouse presses and wheel turns are handed to the window through
// signals; the wheel's own handling (shifting the value axis) runs only if nobody handled it.

#include "TBarSeries.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

class QPainter;

struct TChartAxisSettings {
    bool visible = true;
    bool axisLine = true;
    bool labels = true;
    bool ticks = true;
    bool minorTicks = true; // drawn on the value axis only
    bool grid = true;       // drawn on the value axis only
    QFont labelsFont;
    QColor labelsColor = Qt::black;
    QColor lineColor = Qt::black;
    QColor gridColor = Qt::gray;

    bool operator==(const TChartAxisSettings &) const = default;
};

// Every chart-level setting as one copyable value (series are not part of it).
struct TChartSettings {
    QColor color = QColor(240, 240, 240); // the whole panel
    QColor backWallColor = Qt::white;
    int bevelWidth = 1; // raised frame around the panel; 0 for none
    bool view3DWalls = true;
    bool view3D = true;
    bool orthogonal = true;  // the only projection this chart draws
    int chart3DPercent = 15; // depth, in percent of half the panel's shorter side
    bool titleVisible = true;
    QString titleText = QStringLiteral("TChart");
    QFont titleFont;
    QColor titleColor = Qt::blue;
    bool legendVisible = true;
    QFont legendFont;
    bool axisVisible = true; // all axes at once
    TChartAxisSettings leftAxis;
    TChartAxisSettings bottomAxis;
    bool clipPoints = true; // series clipped to the plot area
    // Recorded and copied with the chart; this chart has no mouse zoom or panning of its own.
    bool allowZoom = true;
    bool allowPanning = true;
    QMargins margins =
        QMargins(3, 4, 3, 4); // percent of the panel's width (left, right) and height

    bool operator==(const TChartSettings &) const = default;
};

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget *parent = nullptr);
    ~TChart() override;

    const TChartSettings &settings() const { return m_settings; }
    void setSettings(const TChartSettings &settings);

    QColor color() const { return m_settings.color; }
    void setColor(const QColor &color);
    QColor bottomAxisLabelsColor() const { return m_settings.bottomAxis.labelsColor; }
    void setBottomAxisLabelsColor(const QColor &color);

    int SeriesCount() const { return int(m_series.size()); }
    TBarSeries *Series(int index) const { return m_series.at(index); }
    // Takes every series out of the chart and destroys it, whoever owns it.
    void RemoveAllSeries();

    // Copies the other chart's chart-level settings, not its series.
    void AssignSettings(const TChart &other);

    // The value axis' range as drawn: scaled to the values, then shifted by unhandled wheel turns.
    double valueAxisMinimum() const;
    double valueAxisMaximum() const;

    // The whole chart laid out for `size` pixels, painted from (0, 0).
    void draw(QPainter &painter, const QSize &size) const;

    QSize sizeHint() const override { return {400, 250}; }

Q_SIGNALS:
    // A press of any button; `pos` in the chart's coordinates.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    // A wheel turn (delta in eighths of a degree, 120 a notch). A receiver connected directly
    // sets `handled` to true to keep the chart from shifting its value axis.
    void mouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint &pos, bool &handled);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class TBarSeries;
    void attach(TBarSeries *series);
    void detach(TBarSeries *series);

    TChartSettings m_settings;
    QVector<TBarSeries *> m_series;
    double m_axisShift = 0; // in units of the value axis' range
};
