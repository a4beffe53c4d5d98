#include "kit/ScreenCentre.h"

#include "kit/X11WindowHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

int placed(int start, int room, int size, bool fromEnd)
{
    if (size <= room)
        return start + (room - size) / 2;
    return fromEnd ? start + room - size : start;
}

// Arms at each show of its widget; at the first exposure that follows, compares the window
// system's position of the window with Qt's and hands Qt the real one.
class ShownPlace : public QObject {
public:
    explicit ShownPlace(QWidget &widget) : QObject(&widget), m_widget(widget)
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Show &&
            !static_cast<QShowEvent *>(event)->spontaneous()) {
            QWindow *window = m_widget.windowHandle();
            if (window && window != m_window) {
                m_window = window;
                window->installEventFilter(this);
            }
            m_armed = true;
        } else if (watched == m_window && m_armed && event->type() == QEvent::Expose &&
                   m_window->isExposed()) {
            m_armed = false;
            takeRealPosition(*m_window);
        }
        return false;
    }

private:
    static void takeRealPosition(QWindow &window)
    {
        const std::optional<QPoint> native = x11RootPosition(window);
        const QScreen *screen = window.screen();
        if (!native || !screen)
            return;
        // Qt keeps a screen's origin in both its own and the native coordinates, and scales the
        // distance from it.
        const QPoint origin = screen->geometry().topLeft();
        const QPoint real = origin + (*native - origin) / window.devicePixelRatio();
        if (real != window.position())
            window.setPosition(real);
    }

    QWidget &m_widget;
    QWindow *m_window = nullptr;
    bool m_armed = false;
};

} // namespace

void moveToScreenCentre(QWidget &window, const QScreen *screen, Qt::Alignment overflow)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window.move(placed(area.x(), area.width(), window.width(), overflow & Qt::AlignRight),
                placed(area.y(), area.height(), window.height(), overflow & Qt::AlignBottom));
}

void followShownPlace(QWidget &window) { new ShownPlace(window); }
