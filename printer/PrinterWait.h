#pragma once
// PrinterWait: a call into the printing system, made on a thread of its own while the GUI
// thread waits for it in a local event loop for at most a given time. The windows keep painting
// and their timers keep running; a busy pointer shows; the user's input to any window (mouse,
// keys, wheel, touch, a close from the window manager) is dropped for the time of the wait, so
// that a click meant for a frozen-looking window cannot start a second print or a New or a Quit
// once the wait is over.
//
// The call is given the limit to keep by itself (libcups' own timeouts), and the wait allows it
// a second more to say so. A call still running then is abandoned and told so through the flag
// it is handed, so that it starts nothing more (a job the user was told is not printed must not
// print later). It owns everything it uses (give it copies and shared pointers, never
// references to the caller's objects), it never touches the GUI, and its thread is detached so
// that it cannot hold up the program's exit.

#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>

class PrinterWait : public QObject {
public:
    using Call = std::function<void(const std::atomic_bool &abandoned)>;
    // True when `call` returned in time; its exception, if it threw one, is thrown again here.
    // False when it was abandoned.
    static bool run(Call call, std::chrono::milliseconds limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PrinterWait() = default;
};
