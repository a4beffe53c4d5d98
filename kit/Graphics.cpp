#include "Graphics.h"

#include <QFont>

void RegisterFontSubstitutes()
{
    // fontconfig already resolves "Arial" to the metric-compatible Liberation Sans; the others
    // are named here so that every window gets the same substitute whatever fontconfig says.
    // "MS Sans Serif" takes Liberation Sans too: in DejaVu Sans a 15-digit result is wider than
    // its 105-pixel field and would lose its last digit.
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Small Fonts", "DejaVu Sans");
    QFont::insertSubstitution("Symbol", "Standard Symbols PS");
}
