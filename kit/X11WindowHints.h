#pragma once
// What a desktop reads on an X11 window that Qt 6.4 does not write: the desktop file name, to
// match the window with the program's menu entry, as KDE (_KDE_NET_WM_DESKTOP_FILE) and GTK
// desktops (_GTK_APPLICATION_ID) look for it, and the request to stay out of task bars and
// pagers. Where the X server has a window, and a text the root window carries. All do nothing on
// other platforms.

#include <QByteArray>
#include <QPoint>

#include <optional>

class QString;
class QWindow;

// For a native window not yet mapped, so that the window manager finds the names when it takes
// the window in. Does nothing with no name.
void setDesktopFileHints(QWindow &window, const QString &desktopFileName);

// For a native window not yet mapped: task bars, pagers and task switchers leave it out
// (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER, beside the states Qt writes when it maps it).
void setSkipTaskbarHint(QWindow &window);

// The text property `name` of the root window of Qt's X display; nothing off X11 or when unset.
std::optional<QByteArray> x11RootText(const char *name);

// Asks the window manager to move the window as by its title bar, the move anchored at the press
// at `pressRoot` (native pixels of the root window). Qt's own request anchors it where Qt last saw
// the pointer, which on a busy machine is already past the press: the window then lags behind the
// pointer for the whole drag. False off X11, or when no window manager offers the move
// (_NET_WM_MOVERESIZE among its _NET_SUPPORTED).
bool x11StartMove(QWindow &window, QPoint pressRoot);

// The top-left corner of the window's client area on the screen, in native pixels, as the X
// server has it now; nothing off X11 or for a window without a native window.
std::optional<QPoint> x11RootPosition(const QWindow &window);
