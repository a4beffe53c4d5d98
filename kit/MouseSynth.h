#pragma once
// MouseSynth: emits a left click (press, then release) at the pointer through the platform's
// input path, and recognises the presses it emitted when they come back to the widget.
//
// On X11 the click goes through the XTest extension, so it reaches whatever lies under the
// pointer exactly as a user's click would, and comes back later from the event loop. Elsewhere
// (the offscreen platform of the tests) it is sent as Qt mouse events to the widget under the
// pointer and comes back at once. Either way every emitted press is counted, and the target's
// press handler asks takeEcho() first: a counted press is consumed instead of emitting again.
// An echo that never arrives (the pointer left before the server placed the click) expires, so
// it cannot swallow a later press of the user.
//
// The click is emitted only while the pointer is over the widget it is meant for: when the
// program gets to the press late (busy), the pointer may have moved on, and the click would land
// on whatever lies there now - a command of ours, or another program's window.

#include <QElapsedTimer>
#include <QObject>

class QWidget;

class MouseSynth : public QObject {
    Q_OBJECT
public:
    enum class Path { XTest, QtEvents };

    explicit MouseSynth(QObject *parent = nullptr);

    // For the target's press handler: true when this press is one that we emitted (it is then
    // consumed and the handler does nothing), false for a press of the user.
    bool takeEcho();

    // Emits one left press and its release at the pointer's current position, provided the
    // pointer is over `target` (one of its children counts); otherwise emits nothing. Returns
    // whether it emitted.
    bool clickAtPointer(const QWidget *target);

    // Whether the pointer, where the window system has it now, is over `target` and no other
    // window of ours covers it there.
    static bool pointerOver(const QWidget *target);

    // The path clickAtPointer() takes on this platform.
    static Path path();
    int pendingEchoes() const { return m_pending; }

private:
    int m_pending = 0;
    QElapsedTimer m_sinceEmitted;
};
