#include "TFlatSpinEditInteger.h"

#include "Graphics.h"
#include "StrToInt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TFlatSpinEditInteger::TFlatSpinEditInteger(QWidget *parent) : TFlatEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setTextMargins(2, 0, kButtonWidth + 1, 0);
    setColor(ColorToQColor(11794687));
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &TFlatSpinEditInteger::repeat);
}

int TFlatSpinEditInteger::value() const
{
    try {
        return StrToInt(text());
    } catch (const EConvertError &) {
        return m_minValue;
    }
}

void TFlatSpinEditInteger::setValue(int value)
{
    setText(QString::number(std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue))));
}

QRect TFlatSpinEditInteger::buttonRect(const QSize &field, Button button)
{
    const int left = field.width() - kButtonWidth - 1;
    const int upHeight = (field.height() - 2) / 2;
    if (button == Button::Up)
        return QRect(left, 1, kButtonWidth, upHeight);
    if (button == Button::Down)
        return QRect(left, 1 + upHeight, kButtonWidth, field.height() - 2 - upHeight);
    return QRect();
}

TFlatSpinEditInteger::Button TFlatSpinEditInteger::buttonAt(const QSize &field, const QPoint &pos)
{
    for (const Button b : {Button::Up, Button::Down})
        if (buttonRect(field, b).contains(pos))
            return b;
    return Button::None;
}

void TFlatSpinEditInteger::paintEvent(QPaintEvent *event)
{
    TFlatEdit::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Button b : {Button::Up, Button::Down}) {
        const QRect r = buttonRect(size(), b);
        const bool down = b == m_pressed && m_overPressed;
        p.fillRect(r, down ? borderColor() : color());
        p.setPen(borderColor());
        p.drawLine(r.topLeft() - QPoint(1, 0), r.bottomLeft() - QPoint(1, 0));
        if (b == Button::Down)
            p.drawLine(r.topLeft(), r.topRight());
        // A small solid triangle, pointing the way the button steps.
        const QPointF c = QRectF(r).center();
        const qreal w = 3.5;
        const qreal h = 2;
        const qreal dir = b == Button::Up ? -1 : 1;
        const QPointF tri[3] = {
            {c.x() - w, c.y() - dir * h}, {c.x() + w, c.y() - dir * h}, {c.x(), c.y() + dir * h}};
        p.setPen(Qt::NoPen);
        p.setBrush(down ? Qt::white : Qt::black);
        p.drawPolygon(tri, 3);
    }
}

void TFlatSpinEditInteger::keyPressEvent(QKeyEvent *event)
{
    if (isNavigationKey(event) || event->matches(QKeySequence::Delete)) {
        TFlatEdit::keyPressEvent(event);
    } else if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        event->accept();
    } else if (event->key() == Qt::Key_Backspace ||
               (!event->text().isEmpty() && event->text().at(0).isPrint())) {
        QApplication::beep();
        event->accept();
    } else if (event->modifiers() & Qt::ControlModifier) {
        // Undo, redo and the word deletions are editing from the keyboard too.
        event->accept();
    } else {
        event->ignore();
    }
}

void TFlatSpinEditInteger::mousePressEvent(QMouseEvent *event)
{
    const Button b = buttonAt(size(), event->position().toPoint());
    if (event->button() == Qt::LeftButton && b != Button::None) {
        m_pressed = b;
        m_overPressed = true;
        m_repeat.start(kFirstRepeatMs);
        update();
        return;
    }
    TFlatEdit::mousePressEvent(event);
}

void TFlatSpinEditInteger::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed != Button::None) {
        const bool over = buttonAt(size(), event->position().toPoint()) == m_pressed;
        if (over != m_overPressed) {
            m_overPressed = over;
            update();
        }
        return;
    }
    TFlatEdit::mouseMoveEvent(event);
}

void TFlatSpinEditInteger::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed != Button::None) {
        m_repeat.stop();
        const Button b = m_pressed;
        m_pressed = Button::None;
        m_overPressed = false;
        if (buttonAt(size(), event->position().toPoint()) == b)
            step(b == Button::Up ? 1 : -1);
        update();
        return;
    }
    TFlatEdit::mouseReleaseEvent(event);
}

void TFlatSpinEditInteger::repeat()
{
    m_repeat.setInterval(kRepeatMs);
    if (m_overPressed)
        step(m_pressed == Button::Up ? 1 : -1);
}

void TFlatSpinEditInteger::step(int delta) { setValue(value() + delta); }

bool TFlatSpinEditInteger::dragStartsAt(const QPoint &pos) const
{
    return buttonAt(size(), pos) == Button::None;
}

void TFlatSpinEditInteger::focusOutEvent(QFocusEvent *event)
{
    TFlatEdit::focusOutEvent(event);
    if (text().isEmpty() || !movesBetweenControls(event->reason()))
        return;
    try {
        const int v = StrToInt(text());
        if (v < m_minValue || v > m_maxValue)
            setValue(v);
    } catch (const EConvertError &) {
        // Only deletions reach this text, which leave digits or nothing.
    }
}

void TFlatSpinEditInteger::inputMethodEvent(QInputMethodEvent *event) { event->ignore(); }

void TFlatSpinEditInteger::editPaste(const QString &) {}

void TFlatSpinEditInteger::editCut() {}
