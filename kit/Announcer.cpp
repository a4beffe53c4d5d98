#include "kit/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace {
// Said again when equal: a second Compute of the same inputs is announced as the first.
void describe(QWidget &widget, const QString &text)
{
    if (widget.accessibleDescription() == text) {
        QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        widget.setAccessibleDescription(text);
    }
}
} // namespace

Announcer::Announcer() : QObject(qApp)
{
    // Queued: the focus event of the control that now has the focus reaches the screen reader
    // first, which then leaves the old control's description unsaid.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (old && old == m_holder)
            QMetaObject::invokeMethod(this, &Announcer::restore, Qt::QueuedConnection);
    });
}

Announcer &Announcer::instance()
{
    static Announcer *announcer = new Announcer();
    return *announcer;
}

void Announcer::restore()
{
    if (!m_holder || m_holder->hasFocus())
        return;
    QWidget *holder = m_holder;
    m_holder.clear();
    holder->setAccessibleDescription(m_own);
}

void Announcer::announce(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    Announcer &self = instance();
    if (self.m_holder != focus) {
        self.restore();
        self.m_holder = focus;
        self.m_own = focus->accessibleDescription();
    }
    describe(*focus, text);
}

void Announcer::setDescription(QWidget &widget, const QString &description)
{
    Announcer &self = instance();
    if (self.m_holder == &widget)
        self.m_own = description;
    else
        widget.setAccessibleDescription(description);
}
