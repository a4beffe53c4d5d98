#include "kit/AccessibleWidget.h"

#include "core/TrimUrl.h"
#include "kit/AccessibleLineEdit.h"
#include "kit/AccessibleSpinEdit.h"
#include "kit/TFlatSpinEditInteger.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
const char *const kSpokenElsewhere = "accessibleSpokenElsewhere";

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TFlatSpinEditInteger"))
        return new AccessibleSpinEdit(static_cast<TFlatSpinEditInteger *>(widget));
    if (className == QLatin1String("TFlatEdit"))
        return new AccessibleLineEdit(static_cast<TFlatEdit *>(widget));
    const QAccessible::Role role = AccessibleWidget::roleFor(className, widget);
    return role == QAccessible::NoRole ? nullptr : new AccessibleWidget(widget, role);
}

void sendMouse(QWidget *widget, QEvent::Type type)
{
    const QPointF local = QRectF(widget->rect()).center();
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

AccessibleWidget::AccessibleWidget(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QAccessible::Role AccessibleWidget::roleFor(const QString &className, const QWidget *widget)
{
    // Qt asks with each class name of the object's chain, most derived first, so a
    // formula label is answered at TCustomLabel.
    if (className == QLatin1String("ClickableImage"))
        return widget->cursor().shape() == Qt::PointingHandCursor ? QAccessible::Button
                                                                  : QAccessible::Graphic;
    if (className == QLatin1String("TAsUrlLabel"))
        return QAccessible::Link;
    if (className == QLatin1String("TCustomLabel") || className == QLatin1String("TTextFader"))
        return QAccessible::StaticText;
    if (className == QLatin1String("TChart"))
        return QAccessible::Chart;
    // A form is always a top-level window of its own (Qt would call a bare widget a client).
    if (className == QLatin1String("TForm"))
        return QAccessible::Window;
    return QAccessible::NoRole;
}

void AccessibleWidget::installFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(createInterface);
}

void AccessibleWidget::setSpokenElsewhere(QWidget &widget)
{
    widget.setProperty(kSpokenElsewhere, true);
}

QString AccessibleWidget::text(QAccessible::Text t) const
{
    QString value = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && value.isEmpty())
        value = widget()->property("caption").toString(); // a label's, a link's, the fader's
    if ((t == QAccessible::Description || t == QAccessible::Name) && role() == QAccessible::Link) {
        // An address is said as the user would write it, without its "mailto:".
        value.replace(QLatin1String("%1"),
                      withoutMailto(trimUrl(widget()->property("url").toString())));
    }
    return value;
}

QAccessible::State AccessibleWidget::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (widget()->property(kSpokenElsewhere).toBool())
        s.invisible = true;
    return s;
}

bool AccessibleWidget::pressable() const
{
    return role() == QAccessible::Button || role() == QAccessible::Link;
}

QStringList AccessibleWidget::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable())
        names.prepend(pressAction());
    return names;
}

void AccessibleWidget::doAction(const QString &actionName)
{
    // A press is a left click at the centre, so it runs exactly what a mouse click runs. It is
    // queued: a click that opens a modal window runs a nested loop, and the assistive
    // technology that asked would wait for its answer until that window closed.
    if (actionName == pressAction() && pressable() && widget()->isEnabled()) {
        QMetaObject::invokeMethod(
            widget(),
            [target = QPointer<QWidget>(widget())] {
                if (!target || !target->isEnabled())
                    return;
                sendMouse(target, QEvent::MouseButtonPress);
                sendMouse(target, QEvent::MouseButtonRelease);
            },
            Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
