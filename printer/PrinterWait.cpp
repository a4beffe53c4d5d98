#include "printer/PrinterWait.h"

#include "printer/PrinterError.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What the call and the waiter share; the last of the two to let go frees it.
struct Shared {
    std::mutex mutex;
    bool done = false;
    std::atomic_bool abandoned = false;
    std::exception_ptr error;
    // The waiting loop while it waits, so that the end of the call can wake it up.
    QEventLoop *waiter = nullptr;
};

class BusyPointer {
public:
    BusyPointer()
    {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyPointer()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// What the wait allows beyond the call's own limit before it abandons the call.
constexpr std::chrono::milliseconds kSlack{1000};

} // namespace

bool PrinterWait::run(Call call, std::chrono::milliseconds limit)
{
    const auto shared = std::make_shared<Shared>();
    try {
        std::thread([shared, call = std::move(call)]() mutable {
            std::exception_ptr error;
            try {
                call(shared->abandoned);
            } catch (...) {
                error = std::current_exception();
            }
            // Whatever the call held goes now, on this thread, not in the waiter's.
            call = nullptr;
            const std::lock_guard lock(shared->mutex);
            shared->done = true;
            shared->error = error;
            if (shared->waiter)
                QMetaObject::invokeMethod(shared->waiter, &QEventLoop::quit, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error &e) {
        throw PrinterError(
            QStringLiteral("L'impression ne peut pas commencer (%1)").arg(e.what()).toStdString());
    }

    {
        const BusyPointer busy;
        PrinterWait dropInput;
        QCoreApplication::instance()->installEventFilter(&dropInput);
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // However the loop ends, the call no longer sees it, and knows whether it was given up.
        const struct Waiting {
            Shared &shared;
            ~Waiting()
            {
                const std::lock_guard lock(shared.mutex);
                shared.waiter = nullptr;
                shared.abandoned = !shared.done;
            }
        } waiting{*shared};
        bool finished = false;
        {
            const std::lock_guard lock(shared->mutex);
            finished = shared->done;
            if (!finished)
                shared->waiter = &loop;
        }
        if (!finished) {
            deadline.start(limit + kSlack);
            loop.exec();
        }
        QCoreApplication::instance()->removeEventFilter(&dropInput);
    }

    const std::lock_guard lock(shared->mutex);
    if (!shared->done)
        return false;
    if (shared->error)
        std::rethrow_exception(shared->error);
    return true;
}

bool PrinterWait::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        // The window manager's close button; a close the program asks for itself goes through.
        return event->spontaneous();
    default:
        return QObject::eventFilter(watched, event);
    }
}
