#pragma once
// What a desktop reads on an X11 window to match it with the program's menu entry, which Qt 6.4
// does not write: the desktop file name as KDE (_KDE_NET_WM_DESKTOP_FILE) and GTK desktops
// (_GTK_APPLICATION_ID) look for it; and where the X server has a window. Both do nothing on
// other platforms.

#include <QPoint>

#include <optional>

class QString;
class QWindow;

// For a native window not yet mapped, so that the window manager finds the names when it takes
// the window in. Does nothing with no name.
void setDesktopFileHints(QWindow &window, const QString &desktopFileName);

// The top-left corner of the window's client area on the screen, in native pixels, as the X
// server has it now; nothing off X11 or for a window without a native window.
std::optional<QPoint> x11RootPosition(const QWindow &window);
