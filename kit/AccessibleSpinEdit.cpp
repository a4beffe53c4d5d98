#include "TAccessibleSpinEdit.h"

#include "TFlatSpinEditInteger.h"

TAccessibleSpinEdit::TAccessibleSpinEdit(TFlatSpinEditInteger *field)
    : QAccessibleWidget(field, QAccessible::SpinBox)
{
}

TFlatSpinEditInteger *TAccessibleSpinEdit::field() const
{
    return static_cast<TFlatSpinEditInteger *>(widget());
}

void *TAccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TAccessibleSpinEdit::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(t);
}

QStringList TAccessibleSpinEdit::actionNames() const
{
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void TAccessibleSpinEdit::doAction(const QString &actionName)
{
    if (actionName == increaseAction())
        field()->setValue(field()->value() + 1);
    else if (actionName == decreaseAction())
        field()->setValue(field()->value() - 1);
    else
        QAccessibleWidget::doAction(actionName);
}

QVariant TAccessibleSpinEdit::currentValue() const { return field()->value(); }

void TAccessibleSpinEdit::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    if (ok)
        field()->setValue(v);
}

QVariant TAccessibleSpinEdit::maximumValue() const { return field()->maxValue(); }

QVariant TAccessibleSpinEdit::minimumValue() const { return field()->minValue(); }

QVariant TAccessibleSpinEdit::minimumStepSize() const { return 1; }

void TAccessibleSpinEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int TAccessibleSpinEdit::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void TAccessibleSpinEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TAccessibleSpinEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void TAccessibleSpinEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int TAccessibleSpinEdit::cursorPosition() const { return field()->cursorPosition(); }

void TAccessibleSpinEdit::setCursorPosition(int position) { field()->setCursorPosition(position); }

QString TAccessibleSpinEdit::text(int startOffset, int endOffset) const
{
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int TAccessibleSpinEdit::characterCount() const { return int(field()->text().size()); }

QRect TAccessibleSpinEdit::characterRect(int) const { return QRect(); }

int TAccessibleSpinEdit::offsetAtPoint(const QPoint &point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void TAccessibleSpinEdit::scrollToSubstring(int, int) {}

QString TAccessibleSpinEdit::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
