#pragma once
// The formula label. It is the plain label with three fonts of its own (small, strong, symbol)
// and its own painting: the caption, written in formula markup (SymbolLayout.h), is drawn run by
// run, each run in the font its code character chooses, the runs side by side in one text box
// placed by the label's horizontal alignment and vertical layout. Raised runs are not shifted:
// their smaller font hangs from the same top line as the normal text, so their baseline lies
// higher; lowered runs stand on the box's bottom, which the box's extra third of the tallest
// line height leaves below the normal text. Line heights and baselines come from TextMetrics.
//
// Measuring for automatic sizing, the caption and the normal font (the widget's font, with the
// base's fontColor) stay the base label's. A change of one of the three extra fonts repaints
// and never resizes. A disabled label draws its runs twice, in the button-highlight colour one
// pixel right and down, then in place in the button-shadow colour. Mouse input, the right click
// included, goes on to the window beneath, as with every plain label.

#include "core/SymbolLayout.h"
#include "kit/TCustomLabel.h"
#include "kit/TextMetrics.h"

#include <QColor>
#include <QFont>

#include <vector>

class QPainter;

// A label that draws a caption in formula markup with raised, lowered, strong and symbol runs.
// The horizontal alignment and the vertical layout are the two halves of the base's
// `alignment` (Qt::AlignLeft/AlignRight/AlignHCenter with AlignTop/AlignVCenter/AlignBottom).
// Fonts come as a face and style (`smallFont`), a character height in pixels (`smallCharHeight`,
// applied after the font) and a colour (`smallFontColor`).
class TOHSymbLabel : public TCustomLabel {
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
    explicit TOHSymbLabel(QWidget *parent = nullptr);

    // Each setter copies the given font or colour into the label's own; a change repaints.
    QFont smallFont() const { return m_smallFont; }
    void setSmallFont(const QFont &font);
    QColor smallFontColor() const { return m_smallFontColor; }
    void setSmallFontColor(const QColor &color);
    QFont strongFont() const { return m_strongFont; }
    void setStrongFont(const QFont &font);
    QColor strongFontColor() const { return m_strongFontColor; }
    void setStrongFontColor(const QColor &color);
    QFont symbolFont() const { return m_symbolFont; }
    void setSymbolFont(const QFont &font);
    QColor symbolFontColor() const { return m_symbolFontColor; }
    void setSymbolFontColor(const QColor &color);

    // Character heights in pixels of the three fonts, as the forms give font sizes.
    int smallCharHeight() const { return m_smallFont.pixelSize(); }
    void setSmallCharHeight(int pixels);
    int strongCharHeight() const { return m_strongFont.pixelSize(); }
    void setStrongCharHeight(int pixels);
    int symbolCharHeight() const { return m_symbolFont.pixelSize(); }
    void setSymbolCharHeight(int pixels);

    // The text box of the current caption in the client area.
    SymbolLayout::Edges textBox() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // One run of the caption with its font's metrics and its size in them.
    struct MeasuredRun {
        SymbolRun run;
        TextMetrics metrics;
        QSize size;
    };

    // The font and colour a run of the given kind is drawn in.
    QFont runFont(SymbolRunKind kind) const;
    QColor runColor(SymbolRunKind kind) const;
    static bool assignFont(QFont &own, const QFont &given);
    void repaintIf(bool changed);
    // Cut and measured once per paint: reading a font's metrics is not free, and a disabled
    // label draws its runs twice.
    std::vector<MeasuredRun> measureRuns() const;
    SymbolLayout::Edges placeBox(const std::vector<MeasuredRun> &runs) const;
    // Draws every run into the box; an invalid colour keeps each run's own colour.
    void drawRuns(QPainter &painter, const std::vector<MeasuredRun> &runs,
                  const SymbolLayout::Edges &box, const QColor &color) const;

    QFont m_smallFont;
    QColor m_smallFontColor;
    QFont m_strongFont;
    QColor m_strongFontColor;
    QFont m_symbolFont;
    QColor m_symbolFontColor;
};
