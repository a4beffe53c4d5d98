/*
 * Sends window properties to the X server and asks it for a window's position, over the connection
 * Qt already holds. Both functions get that connection from qtDisplay() and give up when it is
 * null; built without X11 support, they make no request at all.
 */
#include "kit/X11WindowHints.h"

#include <QGuiApplication>
#include <QString>
#include <QWindow>

#ifdef MENSOLIN_HAVE_X11
// X11's headers define None, Bool, Status...: they come after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
Display *qtDisplay()
{
    // Checked at run time, since a build with X11 support can also run on another Qt platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}
} // namespace
#endif

void setDesktopFileHints(QWindow &window, const QString &desktopFileName)
{
#ifdef MENSOLIN_HAVE_X11
    Display *display = desktopFileName.isEmpty() ? nullptr : qtDisplay();
    if (!display)
        return;
    // Kept in a local because both properties send its bytes; the length counts UTF-8 bytes, so
    // "é" counts as two.
    const QByteArray name = desktopFileName.toUtf8();
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const char *property : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"})
        XChangeProperty(display, window.winId(), XInternAtom(display, property, False), utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(name.constData()),
                        int(name.size()));
    // Qt maps the window through its own connection: these requests go out first.
    XFlush(display);
#else
    Q_UNUSED(window);
    Q_UNUSED(desktopFileName);
#endif
}

std::optional<QPoint> x11RootPosition(const QWindow &window)
{
#ifdef MENSOLIN_HAVE_X11
    // The handle is tested first because winId() would create a native window where none exists.
    Display *display = window.handle() ? qtDisplay() : nullptr;
    if (!display)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translates the window's own origin into root coordinates; child is a required output that
    // goes unused.
    if (!XTranslateCoordinates(display, window.winId(), DefaultRootWindow(display), 0, 0, &x, &y,
                               &child))
        return std::nullopt;
    return QPoint(x, y);
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}
