#pragma once
// Where the program's windows and boxes show: centred on a screen's available area, and at its
// top-left on a side where the window is larger than that area (a large scale factor), so
// that none starts off the screen.

class QScreen;
class QWidget;

// Moves `window` there on `screen`, or on the primary screen when `screen` is null.
void MoveToScreenCentre(QWidget &window, const QScreen *screen);
