#include "kit/FontSubstitutes.h"

#include <QFont>

void registerFontSubstitutes()
{
    // The forms and the kit ask for Liberation Sans by name: the metric-compatible face of
    // Arial, which also keeps a 15-digit result inside its 105-pixel field (in DejaVu Sans it
    // would lose its last digit). A name that fontconfig has to substitute costs a fallback-list
    // build at the first text. The two faces below, only on the formula sheet, are named here
    // so that it gets the same substitutes whatever fontconfig says.
    QFont::insertSubstitution("Small Fonts", "DejaVu Sans");
    QFont::insertSubstitution("Symbol", "Standard Symbols PS");
}
