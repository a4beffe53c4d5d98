#pragma once
// Says a short text through the screen reader without moving the focus. Orca reads out a change
// of the focused control's accessible description, and nothing else that a Qt 6.4 program can
// send (a text that changes elsewhere, even in a status bar, it leaves unsaid): the text
// becomes the description of the control with the focus, and the control's own description
// comes back once the focus has left it, when no screen reader reads it any more.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class Announcer : public QObject {
public:
    // Nothing is said while no control of the program has the focus.
    static void announce(const QString &text);
    // A control's own description; while it holds an announcement, the description is kept
    // until the focus leaves it.
    static void setDescription(QWidget &widget, const QString &description);

private:
    Announcer();
    static Announcer &instance();
    void restore();

    QPointer<QWidget> m_holder;
    QString m_own;
};
