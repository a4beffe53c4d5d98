#pragma once
// Font sizes in the form descriptions are character heights in pixels, which a Designer form
// cannot hold in its font: a form gives them as dynamic properties instead, "charHeight" for
// the widget's font and "<name>CharHeight" for its font property "<name>Font" (a link label's
// "hoverCharHeight" for "hoverFont"). A widget that declares such a property itself takes the
// value directly; ApplyCharHeights sets the rest once the form is set up.

class QWidget;

void ApplyCharHeights(QWidget *root);
