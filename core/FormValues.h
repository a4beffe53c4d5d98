#pragma once
// Colours and fonts as the form descriptions give them: colours as the window system's 24-bit
// integers (red in the low byte), font sizes as character heights in pixels (the em height).

#include <QColor>
#include <QFont>
#include <QString>

// 5158607 -> red 207, green 182, blue 78.
QColor colorToQColor(int color);

// `font` with `pixels` as its character height; a height of 0 or less leaves it as it is.
QFont withCharHeight(QFont font, int pixels);

// A font of the given face and character height in pixels.
QFont makeFont(const QString &face, int charHeight, bool bold = false, bool underline = false);
