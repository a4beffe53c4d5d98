#include "CharHeight.h"

#include <QFont>
#include <QWidget>

void SetCharHeight(QWidget &widget, int pixels)
{
    if (pixels > 0 && pixels != widget.font().pixelSize())
        widget.setFont(WithCharHeight(widget.font(), pixels));
}
