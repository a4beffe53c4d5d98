#pragma once
// What assistive technologies see of the integer spin field: a spin button whose value, limits
// and step they read through the Value interface (and may set, within the limits, as the buttons
// do), and whose text they read as a flat field's. The field reports each change of its value
// (TFlatSpinEditInteger::reportValue).

#include "kit/AccessibleLineEdit.h"

class TFlatSpinEditInteger;

class AccessibleSpinEdit : public AccessibleLineEdit, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(TFlatSpinEditInteger *field);

    void *interface_cast(QAccessible::InterfaceType type) override;
    // Increase and decrease step by one, as the buttons do.
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TFlatSpinEditInteger *field() const;
};
