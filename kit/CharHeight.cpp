/*
 * Sets a widget's font height in pixels, ignoring heights of zero or less.
 */
#include "kit/CharHeight.h"

#include <QFont>
#include <QWidget>

void applyCharHeight(QWidget &widget, int pixels)
{
    const QFont &font = widget.font();
    if (pixels > 0 && (pixels != font.pixelSize() || !(font.resolveMask() & QFont::SizeResolved)))
        widget.setFont(withCharHeight(font, pixels));
}
