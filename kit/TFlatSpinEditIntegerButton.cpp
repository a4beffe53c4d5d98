/*
 * Gives the spin field a button that clicks repeatedly while held and paints itself through the
 * field's paintButtons().
 */
#include "TFlatSpinEditIntegerButton.h"

#include "TFlatSpinEditInteger.h"

#include <QPainter>

TFlatSpinEditIntegerButton::TFlatSpinEditIntegerButton(TFlatSpinEditInteger *field)
    : QAbstractButton(field), m_field(field)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
}

void TFlatSpinEditIntegerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // paintButtons() works in the field's coordinates; the shift lines them up with this widget.
    p.translate(-pos());
    m_field->paintButtons(p);
}
