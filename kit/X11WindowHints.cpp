/*
 * Talks Xlib directly, on the display connection Qt hands out, to set properties on a window, read
 * text from the root window, ask the window manager for a move and look up a window's position.
 * The functions keep no state between calls. Each one depends on a single display lookup, and a
 * null result there ends it with nothing done, false or an empty optional. Builds without
 * MENSOLIN_HAVE_X11 give those same results, so callers need no platform test of their own.
 */
#include "kit/X11WindowHints.h"

#include <QGuiApplication>

#include <algorithm>
#include <QString>
#include <QWindow>

#ifdef MENSOLIN_HAVE_X11
// X11's headers define None, Bool, Status...: they come after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// Null when Qt runs on another platform plugin, such as wayland or offscreen, even though X11
// support was compiled in.
Display *qtDisplay()
{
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
    // Kept in a local because the loop passes a pointer into it. The length sent is in bytes, not
    // characters: "é" counts as 2.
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

void setSkipTaskbarHint(QWindow &window)
{
#ifdef MENSOLIN_HAVE_X11
    Display *display = qtDisplay();
    if (!display)
        return;
    // Qt adds its own states to those it finds on the unmapped window, and keeps these.
    const Atom states[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                           XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
    // Format 32 makes Xlib read an array of C longs, which is what Atom is, even where a long has
    // 64 bits. The final 2 counts atoms, not bytes.
    XChangeProperty(display, window.winId(), XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(states), 2);
    XFlush(display);
#else
    Q_UNUSED(window);
#endif
}

std::optional<QByteArray> x11RootText(const char *name)
{
#ifdef MENSOLIN_HAVE_X11
    Display *display = qtDisplay();
    // True looks the atom up without creating it, so a name nobody has interned gives 0, the same
    // as having no display.
    const Atom property = display ? XInternAtom(display, name, True) : 0;
    if (!property)
        return std::nullopt;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char *data = nullptr;
    // The length is in 32-bit units: 1024 of them return at most 4096 bytes of text.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING,
                           &type, &format, &count, &left, &data) != Success)
        return std::nullopt;
    std::optional<QByteArray> text;
    if (data && type == XA_STRING && format == 8 && count > 0)
        text = QByteArray(reinterpret_cast<const char *>(data), qsizetype(count));
    // Outside the check above, because Xlib can return a buffer for an empty property too.
    if (data)
        XFree(data);
    return text;
#else
    Q_UNUSED(name);
    return std::nullopt;
#endif
}

bool x11StartMove(QWindow &window, QPoint pressRoot)
{
#ifdef MENSOLIN_HAVE_X11
    // The handle is tested first because winId() would otherwise create the native window.
    Display *display = window.handle() ? qtDisplay() : nullptr;
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char *data = nullptr;
    bool offered = false;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096,
                           False, XA_ATOM, &type, &format, &count, &left, &data) == Success &&
        data && type == XA_ATOM && format == 32) {
        // Format 32 data comes back as an array of longs, so it can be read as Atoms directly.
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        offered = std::find(atoms, atoms + count, moveResize) != atoms + count;
    }
    if (data)
        XFree(data);
    if (!offered)
        return false;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window.winId();
    request.xclient.message_type = moveResize;
    request.xclient.format = 32;
    request.xclient.data.l[0] = pressRoot.x();
    request.xclient.data.l[1] = pressRoot.y();
    request.xclient.data.l[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    request.xclient.data.l[3] = Button1;
    request.xclient.data.l[4] = 1; // a normal application asks
    // The window manager grabs the pointer for the move: the press's own grab lets go first.
    XUngrabPointer(display, CurrentTime);
    // Sent to the root window with these masks, the event reaches the window manager, and the
    // window field says what to move. Returning true means the request went out, not that the move
    // began.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(pressRoot);
    return false;
#endif
}

std::optional<QPoint> x11RootPosition(const QWindow &window)
{
#ifdef MENSOLIN_HAVE_X11
    Display *display = window.handle() ? qtDisplay() : nullptr;
    if (!display)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Maps the window's own (0, 0) to root coordinates with a round trip to the server. The child
    // argument is required by Xlib, and its value is not used.
    if (!XTranslateCoordinates(display, window.winId(), DefaultRootWindow(display), 0, 0, &x, &y,
                               &child))
        return std::nullopt;
    return QPoint(x, y);
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}
