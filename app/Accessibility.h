#pragma once
// The French names and descriptions that screen readers announce, for every field, result,
// command icon and link of the windows, kept in one table beside the window forms. Applied once
// at start-up, after the windows are created; the toolkit's accessible interface gives the
// painted controls their roles (button, link, text, chart).

#include <QStringList>

#include <span>

struct AccessibleText {
    const char *window;  // objectName of the window
    const char *control; // objectName of the control; empty for the window itself
    const char *name;
    const char *description;
};

// The whole table, in window order.
std::span<const AccessibleText> AccessibleTexts();

// Sets each row's name and description on the control found in the top-level windows; returns
// "window/control" for every row whose control does not exist (also logged), so a renamed
// control shows up.
QStringList ApplyAccessibleTexts();
