#pragma once
// The header strip across the top of every shown window: one flat colour (or a two-colour
// blend, which with equal colours paints the same) carrying the logo. It is the window's handle,
// as a title bar would be: a left drag on it or on its logo moves the window. Any other mouse
// input does nothing and reaches nothing beneath, so a click there is no place that opens the
// pop-up menu.

#include <QColor>
#include <QPoint>
#include <QWidget>

class QMouseEvent;

class TGradPan : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor colorStart READ colorStart WRITE setColorStart)
    Q_PROPERTY(QColor colorEnd READ colorEnd WRITE setColorEnd)
public:
    explicit TGradPan(QWidget *parent = nullptr);

    QColor colorStart() const { return m_colorStart; }
    void setColorStart(const QColor &color);
    // An invalid end colour paints flat in the start colour.
    QColor colorEnd() const { return m_colorEnd; }
    void setColorEnd(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void mouseDrag(const QMouseEvent &mouse);

    QColor m_colorStart;
    QColor m_colorEnd;
    bool m_dragging = false;
    QPoint m_grabOffset; // from the window's top-left to the pointer, while dragging
};
