/*
 * Paints a strip in one colour or a left-to-right blend and turns a left drag on it into a move of
 * its window. event() takes the mouse input first and hands presses, moves and releases to
 * mouseDrag(). That offers the move to the window system and follows the pointer itself only when
 * the offer is declined.
 */
#include "kit/TGradPan.h"

#include "kit/X11WindowHints.h"

#include <QChildEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TGradPan::TGradPan(QWidget *parent) : QWidget(parent), m_colorStart(207, 182, 78) {}

void TGradPan::setColorStart(const QColor &color)
{
    if (color == m_colorStart)
        return;
    m_colorStart = color;
    update();
}

void TGradPan::setColorEnd(const QColor &color)
{
    if (color == m_colorEnd)
        return;
    m_colorEnd = color;
    update();
}

void TGradPan::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The end colour starts out invalid, so a strip given no end colour is painted flat.
    if (!m_colorEnd.isValid() || m_colorEnd == m_colorStart) {
        p.fillRect(rect(), m_colorStart);
        return;
    }
    QLinearGradient g(rect().topLeft(), rect().topRight());
    g.setColorAt(0, m_colorStart);
    g.setColorAt(1, m_colorEnd);
    p.fillRect(rect(), g);
}

void TGradPan::mouseDrag(const QMouseEvent &mouse)
{
    QWidget *form = window();
    const QPoint global = mouse.globalPosition().toPoint();
    switch (mouse.type()) {
    case QEvent::MouseButtonPress:
        if (mouse.button() != Qt::LeftButton || !form->isWindow())
            return;
        // The window manager moves the window as it does by a title bar (on X11 from the press
        // itself, kit/X11WindowHints.h); without one the strip follows the pointer itself.
        if (QWindow *handle = form->windowHandle();
            handle &&
            (x11StartMove(*handle,
                          (mouse.globalPosition() * handle->devicePixelRatio()).toPoint()) ||
             handle->startSystemMove()))
            return;
        // Reached only when neither system move started. The offset keeps the grabbed point under
        // the pointer: a press at (500, 300) on a window at (420, 290) stores (80, 10), and a move
        // to (510, 305) puts the window at (430, 295).
        m_dragging = true;
        m_grabOffset = global - form->pos();
        return;
    case QEvent::MouseMove:
        if (m_dragging)
            form->move(global - m_grabOffset);
        return;
    case QEvent::MouseButtonRelease:
        // Releasing another button during the drag does not end it.
        if (mouse.button() == Qt::LeftButton)
            m_dragging = false;
        return;
    default:
        return;
    }
}

bool TGradPan::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        mouseDrag(*static_cast<QMouseEvent *>(event));
        // Accepted even when mouseDrag() did nothing, as for a right press, because an ignored
        // event would go on to the parent.
        event->accept();
        return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

// Runs as each child is attached, so widgets added to the strip later need no setup of their own.
void TGradPan::childEvent(QChildEvent *event)
{
    // The logo and anything else on the strip let the strip take their mouse input.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget *>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget::childEvent(event);
}
