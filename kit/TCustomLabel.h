#pragma once
// The plain label (TCustomLabelBase on QWidget). Right clicks and all other mouse input go on to
// the window beneath.

#include "TCustomLabelBase.h"

class TCustomLabel : public TCustomLabelBase<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight STORED false)
    Q_PROPERTY(bool gdiMetrics READ gdiMetrics WRITE setGdiMetrics)
public:
    explicit TCustomLabel(QWidget *parent = nullptr);
};

// The ordinary label of the form descriptions.
using TLabel = TCustomLabel;
