#include "kit/SpinButton.h"

#include "kit/TFlatSpinEditInteger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

SpinButton::SpinButton(TFlatSpinEditInteger *field) : QAbstractButton(field), m_field(field)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
}

void SpinButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.translate(-pos());
    m_field->paintButtons(p);
}

bool SpinButton::stillHeld() const
{
    // Not whether the window is active: without a window manager a click does not activate
    // it, and the button must still repeat; losing the activation is seen as it happens.
    const QWidget *modal = QApplication::activeModalWidget();
    return !QApplication::activePopupWidget() && (!modal || modal == window()) &&
           (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void SpinButton::letGo()
{
    // Not a release: no step, as for a press that left the button.
    if (isDown())
        setDown(false);
}

bool SpinButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // While held, another button's press comes here too (the pointer is grabbed); what it
        // opens would take the left button's release.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            letGo();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::UngrabMouse:
        letGo();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void SpinButton::timerEvent(QTimerEvent *event)
{
    if (isDown() && !stillHeld()) {
        letGo();
        return;
    }
    QAbstractButton::timerEvent(event);
}
