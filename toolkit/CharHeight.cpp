/*
 * Applies a pixel height to a widget's font, ignoring non-positive or unchanged values.
 */
#include "CharHeight.h"

#include <QFont>
#include <QWidget>

void SetCharHeight(QWidget &widget, int pixels)
{
    if (pixels <= 0 || pixels == widget.font().pixelSize())
        return;
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}
