#pragma once
// What a desktop reads on an X11 window to match it with the program's menu entry, which Qt 6.4
// does not write: the desktop file name as KDE (_KDE_NET_WM_DESKTOP_FILE) and GTK desktops
// (_GTK_APPLICATION_ID) look for it. Does nothing on other platforms or with no name.

class QString;
class QWindow;

// For a native window not yet mapped, so that the window manager finds the names when it takes
// the window in.
void SetDesktopFileHints(QWindow &window, const QString &desktopFileName);
