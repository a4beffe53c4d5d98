#pragma once
// The formula label as the form descriptions name it: TOH_SymbLabel with its settings published
// as properties. The horizontal alignment and the vertical layout are the two halves of the
// base's `alignment` (Qt::AlignLeft/AlignRight/AlignHCenter with AlignTop/AlignVCenter/
// AlignBottom). Fonts come as a face and style (`smallFont`), a character height in pixels
// (`smallCharHeight`, applied after the font) and a colour (`smallFontColor`).

#include "TOH_SymbLabel.h"

// The published formula label; behaves exactly as TOH_SymbLabel.
class TOHSymbLabel : public TOH_SymbLabel {
    Q_OBJECT
    Q_PROPERTY(QFont smallFont READ smallFont WRITE setSmallFont)
    Q_PROPERTY(int smallCharHeight READ smallCharHeight WRITE setSmallCharHeight STORED false)
    Q_PROPERTY(QColor smallFontColor READ smallFontColor WRITE setSmallFontColor)
    Q_PROPERTY(QFont strongFont READ strongFont WRITE setStrongFont)
    Q_PROPERTY(int strongCharHeight READ strongCharHeight WRITE setStrongCharHeight STORED false)
    Q_PROPERTY(QColor strongFontColor READ strongFontColor WRITE setStrongFontColor)
    Q_PROPERTY(QFont symbolFont READ symbolFont WRITE setSymbolFont)
    Q_PROPERTY(int symbolCharHeight READ symbolCharHeight WRITE setSymbolCharHeight STORED false)
    Q_PROPERTY(QColor symbolFontColor READ symbolFontColor WRITE setSymbolFontColor)
public:
    explicit TOHSymbLabel(QWidget *parent = nullptr) : TOH_SymbLabel(parent) {}
};
