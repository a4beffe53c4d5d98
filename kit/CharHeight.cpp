#include "CharHeight.h"

#include <QFont>
#include <QWidget>

QFont WithCharHeight(QFont font, int pixels)
{
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

void SetCharHeight(QWidget &widget, int pixels)
{
    if (pixels > 0 && pixels != widget.font().pixelSize())
        widget.setFont(WithCharHeight(widget.font(), pixels));
}
