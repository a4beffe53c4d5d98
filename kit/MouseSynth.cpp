#include "kit/MouseSynth.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLibrary>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#ifdef MENSOLIN_HAVE_XTEST
// X11's headers define None, Bool, Status...: they come after every Qt header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace {

// Longer than any event loop turn between the server taking the click and our press handler.
constexpr qint64 kEchoLifetimeMs = 1000;

#ifdef MENSOLIN_HAVE_XTEST
// libXtst is opened at the first synthesised click, not linked: most runs never click the chart,
// and every library linked is paid for at each start-up.
struct XTest {
    decltype(&XTestQueryExtension) queryExtension = nullptr;
    decltype(&XTestFakeButtonEvent) fakeButtonEvent = nullptr;
};

const XTest *xTest()
{
    static const XTest functions = [] {
        XTest f;
        QLibrary library(QStringLiteral("Xtst"), 6);
        f.queryExtension =
            reinterpret_cast<decltype(f.queryExtension)>(library.resolve("XTestQueryExtension"));
        f.fakeButtonEvent =
            reinterpret_cast<decltype(f.fakeButtonEvent)>(library.resolve("XTestFakeButtonEvent"));
        return f;
    }();
    return functions.queryExtension && functions.fakeButtonEvent ? &functions : nullptr;
}

Display *xDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display() || !xTest())
        return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    return xTest()->queryExtension(x11->display(), &event, &error, &major, &minor) ? x11->display()
                                                                                   : nullptr;
}
#endif

void sendClickTo(QWidget *widget, const QPoint &global)
{
    // The press may close or destroy the widget; the release then goes nowhere.
    QPointer<QWidget> target(widget);
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    const QPointF scene = widget->window()->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, local, scene, QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, scene, QPointF(global), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

MouseSynth::MouseSynth(QObject *parent) : QObject(parent) {}

MouseSynth::Path MouseSynth::path()
{
#ifdef MENSOLIN_HAVE_XTEST
    if (xDisplay())
        return Path::XTest;
#endif
    return Path::QtEvents;
}

bool MouseSynth::takeEcho()
{
    if (m_pending > 0 && m_sinceEmitted.isValid() && m_sinceEmitted.elapsed() > kEchoLifetimeMs)
        m_pending = 0;
    if (m_pending == 0)
        return false;
    --m_pending;
    return true;
}

bool MouseSynth::pointerOver(const QWidget *target)
{
    // On X11 this asks the server, so it is where the pointer is now, not where the last event
    // we read left it.
    const QPoint global = QCursor::pos();
    if (!target || !target->isVisible() || !target->rect().contains(target->mapFromGlobal(global)))
        return false;
    const QWidget *under = QApplication::widgetAt(global);
    return under && (under == target || target->isAncestorOf(under));
}

bool MouseSynth::clickAtPointer(const QWidget *target)
{
    if (!pointerOver(target))
        return false;
    ++m_pending;
    m_sinceEmitted.start();
#ifdef MENSOLIN_HAVE_XTEST
    if (Display *display = xDisplay()) {
        xTest()->fakeButtonEvent(display, Button1, True, CurrentTime);
        xTest()->fakeButtonEvent(display, Button1, False, CurrentTime);
        XFlush(display);
        return true;
    }
#endif
    const QPoint global = QCursor::pos();
    QWidget *under = QApplication::widgetAt(global);
    if (!under) {
        --m_pending; // nothing of ours under the pointer: nothing comes back
        return false;
    }
    sendClickTo(under, global);
    return true;
}
