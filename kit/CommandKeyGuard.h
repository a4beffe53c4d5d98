#pragma once
// Keeps the windows' command keys out of the message boxes. While a question or a message is
// the active modal window, a key that a window binds to one of its commands does nothing: left
// alone, the box's focused push button would take Ctrl+Entrée as a click (a "Oui" that quits or
// prints), and a command could open over the box. The box's own keys keep their meaning,
// among them its buttons' Alt+letters, even where a window binds the same combination.
//
// The application object installs one guard for the whole program; each window hands it the
// keys it binds.

#include <QKeyCombination>
#include <QList>
#include <QObject>

class QAbstractButton;
class QKeySequence;

class CommandKeyGuard : public QObject {
public:
    void addKeys(const QList<QKeySequence> &keys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The open box's button for the key, when the key is a window's and a message box is open
    // (`inBox`).
    QAbstractButton *boxButton(QKeyCombination key, bool &inBox) const;

    QList<QKeyCombination> m_keys;
};
