/*
 * Builds Qt colours and fonts from plain form values; colours unpack from the low byte up, so
 * 33023 (0x80FF) is red 255, green 128, blue 0.
 */
#include "core/FormValues.h"

QColor colorToQColor(int color)
{
    return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

QFont withCharHeight(QFont font, int pixels)
{
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

QFont makeFont(const QString &face, int charHeight, bool bold, bool underline)
{
    QFont f = withCharHeight(QFont(face), charHeight);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}
