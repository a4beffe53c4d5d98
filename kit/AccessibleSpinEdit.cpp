/*
 * Presents the integer spin field to assistive technologies as a spin button that has both a
 * number and a line of text. Qt obtains the value and text parts through interface_cast, and their
 * methods then read or change the live field, so the object adds no state that could go stale.
 * Steps and new values go through the field's setValue, while text requests are translated to its
 * selection and cursor calls.
 */
#include "kit/AccessibleSpinEdit.h"

#include "kit/TFlatSpinEditInteger.h"

AccessibleSpinEdit::AccessibleSpinEdit(TFlatSpinEditInteger *field)
    : QAccessibleWidget(field, QAccessible::SpinBox)
{
}

TFlatSpinEditInteger *AccessibleSpinEdit::field() const
{
    // The constructor accepts no other type, so the widget held by the base class can be cast
    // without a check.
    return static_cast<TFlatSpinEditInteger *>(widget());
}

void *AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type)
{
    // Each base has its own address inside the object, so the pointer must become the requested
    // base before it turns into void *.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleSpinEdit::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(t);
}

QStringList AccessibleSpinEdit::actionNames() const
{
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void AccessibleSpinEdit::doAction(const QString &actionName)
{
    if (actionName == increaseAction())
        field()->setValue(field()->value() + 1);
    else if (actionName == decreaseAction())
        field()->setValue(field()->value() - 1);
    else
        QAccessibleWidget::doAction(actionName);
}

QVariant AccessibleSpinEdit::currentValue() const { return field()->value(); }

void AccessibleSpinEdit::setCurrentValue(const QVariant &value)
{
    // A value that does not convert, such as the text "abc", leaves ok false, and the field keeps
    // its number instead of becoming 0.
    bool ok = false;
    const int v = value.toInt(&ok);
    if (ok)
        field()->setValue(v);
}

QVariant AccessibleSpinEdit::maximumValue() const { return field()->maxValue(); }

QVariant AccessibleSpinEdit::minimumValue() const { return field()->minValue(); }

QVariant AccessibleSpinEdit::minimumStepSize() const { return 1; }

void AccessibleSpinEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // The field has at most one selection, so index 0 is the only valid one; otherwise both
    // offsets stay 0.
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int AccessibleSpinEdit::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void AccessibleSpinEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleSpinEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void AccessibleSpinEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Offsets 2 and 5 become start 2 and length 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleSpinEdit::cursorPosition() const { return field()->cursorPosition(); }

void AccessibleSpinEdit::setCursorPosition(int position) { field()->setCursorPosition(position); }

QString AccessibleSpinEdit::text(int startOffset, int endOffset) const
{
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleSpinEdit::characterCount() const { return int(field()->text().size()); }

QRect AccessibleSpinEdit::characterRect(int) const { return QRect(); }

int AccessibleSpinEdit::offsetAtPoint(const QPoint &point) const
{
    // The point arrives in screen coordinates.
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void AccessibleSpinEdit::scrollToSubstring(int, int) {}

// Reports the whole text as one run without attributes.
QString AccessibleSpinEdit::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
