#pragma once
// The French names and descriptions that screen readers announce, for every field, result,
// command icon and link of the windows, kept in one table beside the window forms. Applied to
// each window once it is built; the toolkit's accessible interface gives the painted controls
// their roles (button, link, text, chart).

#include <QStringList>

#include <span>

struct AccessibleText {
    const char *window;  // objectName of the window
    const char *control; // objectName of the control; empty for the window itself
    const char *name;
    const char *description;
};

// The whole table, in window order. An empty name leaves the control named by its caption (the
// fading text's line on show); "%1" in a link's name and description is its address, "%v" in
// the chart's description its values, both filled in as they are read.
std::span<const AccessibleText> accessibleTexts();

// A row's description as it is applied: "%k" becomes the keys of the control's command, from
// the main window's key table, "%r" the range of its field, from the measurement ranges, and
// "%t" and "%p" the height and weight New puts in the fields.
QString accessibleDescription(const AccessibleText &row);

// The name of a control that has a row (the window's own with an empty control).
QString accessibleName(const char *window, const char *control);

// The keys of a control's command in the main window's key table as a French desktop writes
// them ("F9", "Ctrl+Entrée"), each once, in the table's order; --help lists them too.
QStringList commandKeyNames(const char *control);

class QWidget;

// Sets the name and description of each of the window's rows (by its objectName) on its
// control, and hides its labels heard within another name; returns "window/control" for every
// such row whose control does not exist (also logged), so a renamed control shows up.
QStringList applyAccessibleTexts(QWidget &window);
