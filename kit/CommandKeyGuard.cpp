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

void CommandKeyGuard::addKeys(const QList<QKeySequence> &keys)
{
    for (const QKeySequence &sequence : keys)
        if (!sequence.isEmpty() && !m_keys.contains(sequence[0]))
            m_keys << sequence[0];
}

QAbstractButton *CommandKeyGuard::boxButton(QKeyCombination key, bool &inBox) const
{
    inBox = false;
    if (!m_keys.contains(key))
        return nullptr;
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return nullptr;
    inBox = true;
    for (QAbstractButton *button : box->buttons())
        if (button->shortcut() == QKeySequence(key))
            return button;
    return nullptr;
}

bool CommandKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    bool inBox = false;
    QAbstractButton *button = boxButton(combination(*static_cast<QKeyEvent *>(event)), inBox);
    if (!inBox)
        return false;
    // A shortcut is tried on the override event before the key press is delivered: taking the
    // override keeps every shortcut map from it. The window's binding of the same key would
    // make the box's button shortcut ambiguous, and Qt would only move the focus to the
    // button: the press clicks it here instead.
    event->accept();
    if (button && type == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
        button->click();
    return true;
}
