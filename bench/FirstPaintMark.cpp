// Linked only into the benchmark start-up executables: when the first top-level window has
// been painted, writes the monotonic clock in nanoseconds to the file descriptor named by
// MENSOLIN_BENCH_MARK_FD and ends the process at once. Without that variable it does nothing,
// so the program looks and behaves exactly as it does for a user.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintMark : public QObject {
public:
    FirstPaintMark(int fd, QObject *parent) : QObject(parent), m_fd(fd) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            // The paint event of the window comes before those of its children and before the
            // backing store is flushed; a zero timer runs once the whole frame is on screen.
            QTimer::singleShot(0, this, [this] { mark(); });
        }
        return false;
    }

private:
    void mark()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        char buf[32];
        const int n =
            std::snprintf(buf, sizeof buf, "%lld\n", ts.tv_sec * 1000000000LL + ts.tv_nsec);
        if (write(m_fd, buf, std::size_t(n)) != n)
            _exit(3);
        _exit(0);
    }

    int m_fd;
    bool m_seen = false;
};

void installFirstPaintMark()
{
    const char *fd = std::getenv("MENSOLIN_BENCH_MARK_FD");
    if (!fd || !*fd)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintMark(std::atoi(fd), app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintMark)
