#pragma once
// Where the program's windows and boxes show: centred on a screen's available area, and on a
// side where the window is larger than that area (a large scale factor) from the edge it names,
// so that what lies along that edge starts on the screen. And the place Qt believes a shown
// window is in, made to agree with where the window system really put it.

#include <Qt>

class QScreen;
class QWidget;

// Moves `window` there on `screen`, or on the primary screen when `screen` is null. `overflow`
// names the edges kept on the screen where the window does not fit: left or right, top or bottom.
void moveToScreenCentre(QWidget &window, const QScreen *screen,
                        Qt::Alignment overflow = Qt::AlignLeft | Qt::AlignTop);

// From now on, each time `window` shows, once it is on the screen: if the window system reports
// it elsewhere than Qt's record says, Qt is told, so that what Qt places from the window's
// position (menus, boxes, what screen readers are told) lands where the window is.
//
// Under a reparenting window manager Qt reads the position of a window it moved just before
// mapping it while the manager's frame is still at the screen's origin; nothing tells it later,
// and it keeps 0,0 until the window is moved.
void followShownPlace(QWidget &window);
