/*
 * Keeps a whole number in the text of a flat edit field, with no second copy: value() parses the
 * text and setValue() writes it back within the limits. The two buttons and the arrow and page
 * keys all end in step(), which reads, adds and writes in that order. Any change of the text, by a
 * step or by a deletion, reaches reportValue() through textChanged. Deleting digits bypasses the
 * limits, so focusOutEvent() applies them when the focus moves on to another control.
 */
#include "kit/TFlatSpinEditInteger.h"

#include "core/FormValues.h"
#include "core/StrToInt.h"
#include "kit/SpinButton.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kButtonWidth = 15;
} // namespace

TFlatSpinEditInteger::TFlatSpinEditInteger(QWidget *parent)
    : TFlatEdit(parent), m_up(new SpinButton(this)), m_down(new SpinButton(this))
{
    // Composed text does not come as key presses, so keyPressEvent() could not refuse it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The right margin spans the button column and the one-pixel border beyond it, which keeps
    // digits from running under the buttons.
    setTextMargins(2, 0, kButtonWidth + 1, 0);
    setColor(colorToQColor(11794687));
    m_up->setObjectName(QStringLiteral("UpButton"));
    m_down->setObjectName(QStringLiteral("DownButton"));
    m_up->setAccessibleName(QStringLiteral("Augmenter"));
    m_down->setAccessibleName(QStringLiteral("Diminuer"));
    // A click, and each repeat while a button is held, is one step.
    connect(m_up, &QAbstractButton::clicked, this, [this] { step(1); });
    connect(m_down, &QAbstractButton::clicked, this, [this] { step(-1); });
    // textChanged also fires for setText(), which textEdited would not, so steps are reported as
    // well as deletions.
    connect(this, &QLineEdit::textChanged, this, &TFlatSpinEditInteger::reportValue);
}

// An empty text makes the conversion throw and counts as the lower limit: with limits 0 to 100,
// one step up from an empty field gives 1.
int TFlatSpinEditInteger::value() const
{
    try {
        return StrToInt(text());
    } catch (const ConvertError &) {
        return m_minValue;
    }
}

void TFlatSpinEditInteger::setValue(int value)
{
    // std::clamp needs its lower bound not above its upper one. The inner max ensures that while
    // the limits are crossed: with a minimum of 5 and a maximum of 3, the result is 5.
    setText(QString::number(std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue))));
}

// Leaves one pixel of border at the top, right and bottom, and gives the odd pixel to the lower
// button. A field of 60 by 21 has its column at x 44, with Up 9 pixels high from y 1 and Down 10
// high from y 10.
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

void TFlatSpinEditInteger::paintEvent(QPaintEvent *event)
{
    TFlatEdit::paintEvent(event);
    // The line left of the column lies outside both button widgets, so only this pass of the field
    // can show it.
    QPainter p(this);
    paintButtons(p);
}

void TFlatSpinEditInteger::resizeEvent(QResizeEvent *event)
{
    TFlatEdit::resizeEvent(event);
    m_up->setGeometry(buttonRect(size(), Button::Up));
    m_down->setGeometry(buttonRect(size(), Button::Down));
}

void TFlatSpinEditInteger::paintButtons(QPainter &p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Button b : {Button::Up, Button::Down}) {
        const QRect r = buttonRect(size(), b);
        const bool down = (b == Button::Up ? m_up : m_down)->isDown();
        p.fillRect(r, down ? borderColor() : color());
        p.setPen(borderColor());
        p.drawLine(r.topLeft() - QPoint(1, 0), r.bottomLeft() - QPoint(1, 0));
        if (b == Button::Down)
            p.drawLine(r.topLeft(), r.topRight());
        // A small solid triangle, pointing the way the button steps.
        const QPointF c = QRectF(r).center();
        const qreal w = 3.5;
        const qreal h = 2;
        // With y growing downwards, -1 puts the tip above the centre and the base below it.
        const qreal dir = b == Button::Up ? -1 : 1;
        const QPointF tri[3] = {
            {c.x() - w, c.y() - dir * h}, {c.x() + w, c.y() - dir * h}, {c.x(), c.y() + dir * h}};
        p.setPen(Qt::NoPen);
        p.setBrush(down ? Qt::white : Qt::black);
        p.drawPolygon(tri, 3);
    }
    p.restore();
}

int TFlatSpinEditInteger::keyStep(const QKeyEvent *event)
{
    // The keypad flag is let through so that the arrows of the numeric pad step too; with Shift,
    // Ctrl or Alt held the key is no step.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return 0;
    switch (event->key()) {
    case Qt::Key_Up:
        return 1;
    case Qt::Key_Down:
        return -1;
    case Qt::Key_PageUp:
        return 10;
    case Qt::Key_PageDown:
        return -10;
    default:
        return 0;
    }
}

// Accepting a refused key stops it here, while the last branch ignores what is left, such as
// Escape, so that it goes on to the parent widget.
void TFlatSpinEditInteger::keyPressEvent(QKeyEvent *event)
{
    if (const int delta = keyStep(event)) {
        step(delta);
        event->accept();
    } else if (isNavigationKey(event) || event->matches(QKeySequence::Delete)) {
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

// At a limit the clamped result is the same text, so nothing is reported.
void TFlatSpinEditInteger::step(int delta) { setValue(value() + delta); }

void TFlatSpinEditInteger::reportValue()
{
    QAccessibleValueChangeEvent event(this, value());
    QAccessible::updateAccessibility(&event);
}

void TFlatSpinEditInteger::focusOutEvent(QFocusEvent *event)
{
    // The menu or box case returns early, so a half-deleted number survives it. With limits 10 to
    // 100, 50 cut down to 5 stays 5 until the focus goes to another control, then becomes 10.
    TFlatEdit::focusOutEvent(event);
    if (text().isEmpty() || !movesBetweenControls(event->reason()))
        return;
    try {
        const int v = StrToInt(text());
        if (v < m_minValue || v > m_maxValue)
            setValue(v);
    } catch (const ConvertError &) {
        // Only deletions reach this text, which leave digits or nothing.
    }
}

void TFlatSpinEditInteger::inputMethodEvent(QInputMethodEvent *event) { event->ignore(); }

void TFlatSpinEditInteger::editPaste(const QString &) {}

void TFlatSpinEditInteger::editCut() {}
