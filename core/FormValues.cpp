#include "FormValues.h"

QColor ColorToQColor(int color)
{
    return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

QFont WithCharHeight(QFont font, int pixels)
{
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

QFont MakeFont(const QString &face, int charHeight, bool bold, bool underline)
{
    QFont f = WithCharHeight(QFont(face), charHeight);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}
