#pragma once
// Font sizes in the form descriptions are character heights in pixels, which a Designer form
// cannot hold in its font. Every widget whose font a form sizes therefore declares a
// "charHeight" property (and "<name>CharHeight" for a font property "<name>Font", such as a
// link label's "hoverCharHeight"). A form's setupUi sets it in the description's order, right
// after the font, so the controls created after a form inherit its size from the start and are
// never laid out at the default size first.

#include "core/FormValues.h"

class QWidget;

// Gives the widget's own font that character height: a change when the height differs, or when
// the widget only has it from the application's font, which may change.
void applyCharHeight(QWidget &widget, int pixels);
