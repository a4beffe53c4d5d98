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

// A label heard only within another control's name.
struct AccessiblePart {
    const char *window;
    const char *control;
};

// The whole table, in window order. An empty name leaves the control named by its caption (the
// fading text's line on show); "%1" in a link's description is its address.
std::span<const AccessibleText> AccessibleTexts();
// The labels a screen reader does not see on their own.
std::span<const AccessiblePart> AccessibleParts();

// Sets each row's name and description on the control found in the top-level windows, and hides
// the labels heard within another name; returns "window/control" for every row whose control
// does not exist (also logged), so a renamed control shows up.
QStringList ApplyAccessibleTexts();
