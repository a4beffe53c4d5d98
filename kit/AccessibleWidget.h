#pragma once
// What assistive technologies (AT-SPI on Linux) see of the toolkit's painted controls. Qt knows
// them only as bare widgets with no role and no text; this interface gives a picture with a hand
// pointer the role of a button, a link label the role of a link, a label its caption as text, a
// form the role of a window, the chart and the fading text their roles, and a "press" action
// that clicks where a user would. A link's name and description may
// name its address as %1 (a mail address without its "mailto:"). The flat
// fields and the spin field have interfaces of their own (AccessibleLineEdit, AccessibleSpinEdit),
// created by the same factory.

#include <QAccessibleWidget>

class AccessibleWidget : public QAccessibleWidget {
public:
    AccessibleWidget(QWidget *widget, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The role a toolkit control shows, or NoRole for classes this interface does not cover.
    static QAccessible::Role roleFor(const QString &className, const QWidget *widget);
    // Registers the interface with Qt's accessibility once; later calls do nothing.
    static void installFactory();
    // A label whose text a screen reader hears as part of another control's name (a caption
    // drawn in pieces, a unit beside its field): it is not shown to them on its own.
    static void setSpokenElsewhere(QWidget &widget);

private:
    bool pressable() const;
};
