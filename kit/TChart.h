#pragma once
// Our chart widget: one row of 3D bars on a category axis, each bar with its value in a mark.
//
// The settings and the bars are plain values (core's ChartSettings and ChartBar); layoutChart
// turns them and a size into geometry, and draw() paints that geometry on any painter in the
// colours it is given. The widget paints itself in its settings' colours; a printed page calls
// draw() with paper colours, so printing never touches the chart on screen. Presses and wheel
// turns go to the window through signals.

#include "core/ChartBar.h"
#include "core/ChartSettings.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

class QPainter;

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget *parent = nullptr);

    const ChartSettings &settings() const { return m_settings; }
    void setSettings(const ChartSettings &settings);
    const ChartBars &bars() const { return m_bars; }
    void setBars(const ChartBars &bars);
    // Greyed, the chart shows its bars and marks in greys of their own lightness, as a sign
    // that they are out of date; the bars themselves keep their colours.
    bool greyed() const { return m_greyed; }
    void setGreyed(bool greyed);

    // The chart laid out for `size` pixels and painted from (0, 0) in `colours`; the mark
    // texts in the default locale.
    static void draw(QPainter &painter, const ChartSettings &settings, const ChartBars &bars,
                     const QSize &size, const ChartColours &colours);

    QSize sizeHint() const override { return {400, 250}; }

Q_SIGNALS:
    // A press of any button; `pos` in the chart's coordinates.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    // A wheel turn (delta in eighths of a degree, 120 a notch). A receiver connected directly
    // sets `handled` to true to keep the turn; otherwise it goes on to the parent widget.
    void mouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint &pos, bool &handled);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ChartSettings m_settings;
    ChartBars m_bars;
    bool m_greyed = false;
};
