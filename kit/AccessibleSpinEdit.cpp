/*
 * Adds a number's value, limits and step to what the line edit's interface already answers,
 * reading them from the spin field at each call. Stepping actions and directly set values both go
 * through the field's setValue(), and whatever is not about the value falls through to the base
 * class.
 */
#include "kit/AccessibleSpinEdit.h"

#include "kit/TFlatSpinEditInteger.h"

AccessibleSpinEdit::AccessibleSpinEdit(TFlatSpinEditInteger *field)
    : AccessibleLineEdit(field, QAccessible::SpinBox)
{
}

TFlatSpinEditInteger *AccessibleSpinEdit::field() const
{
    // The cast holds because the constructor accepts no other kind of widget.
    return static_cast<TFlatSpinEditInteger *>(widget());
}

void *AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return AccessibleLineEdit::interface_cast(type);
}

QStringList AccessibleSpinEdit::actionNames() const
{
    return QStringList{increaseAction(), decreaseAction()} + AccessibleLineEdit::actionNames();
}

void AccessibleSpinEdit::doAction(const QString &actionName)
{
    if (actionName == increaseAction())
        field()->setValue(field()->value() + 1);
    else if (actionName == decreaseAction())
        field()->setValue(field()->value() - 1);
    else
        AccessibleLineEdit::doAction(actionName);
}

QVariant AccessibleSpinEdit::currentValue() const { return field()->value(); }

void AccessibleSpinEdit::setCurrentValue(const QVariant &value)
{
    // A value that does not convert to an int, such as "abc", leaves the field as it was.
    bool ok = false;
    const int v = value.toInt(&ok);
    if (ok)
        field()->setValue(v);
}

QVariant AccessibleSpinEdit::maximumValue() const { return field()->maxValue(); }

QVariant AccessibleSpinEdit::minimumValue() const { return field()->minValue(); }

QVariant AccessibleSpinEdit::minimumStepSize() const { return 1; }
