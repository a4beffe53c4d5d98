#include "kit/CommandKeyGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>

namespace {
// The keypad's Enter comes with the keypad flag, which the shortcuts a window binds ignore.
QKeyCombination combination(const QKeyEvent &event)
{
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
}
} // namespace

CommandKeyGuard::CommandKeyGuard(QObject *parent) : QObject(parent) {}

void CommandKeyGuard::addKeys(const QList<QKeySequence> &keys)
{
    for (const QKeySequence &sequence : keys)
        if (!sequence.isEmpty() && !m_keys.contains(sequence[0]))
            m_keys << sequence[0];
}

bool CommandKeyGuard::holdsBack(QKeyCombination key) const
{
    if (!m_keys.contains(key))
        return false;
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return false;
    for (const QAbstractButton *button : box->buttons())
        if (button->shortcut() == QKeySequence(key))
            return false;
    return true;
}

bool CommandKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    // A shortcut is tried on the override event before the key press is delivered: taking the
    // override keeps every shortcut map from it, and the press that follows goes nowhere.
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
        type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!holdsBack(combination(*key)))
        return false;
    event->accept();
    return true;
}
