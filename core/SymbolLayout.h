#pragma once
// The formula label's maths, kept free of painting so that tests can call it directly: cutting a
// caption in formula markup into runs, the size of the text box from the runs' sizes, the box's
// place in the client rectangle, and the rectangle each run is drawn into.
//
// Formula markup: the caption is cut at every "$"; empty pieces are dropped, and the first
// character of each piece chooses its run: "!" strong, "<" lowered small, ">" raised small,
// "~" symbol (the code character is not drawn); any other first character keeps the normal
// font and is drawn. Nothing carries over from one run to the next.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

enum class SymbolRunKind { Normal, Strong, Lowered, Raised, Symbol };

struct SymbolRun {
    SymbolRunKind kind = SymbolRunKind::Normal;
    QString text;
    bool operator==(const SymbolRun &other) const = default;
};

// Pure functions of the formula label's layout; rectangles use exclusive right and bottom edges
// (left, top, right, bottom as integers), as the markup's placement rules are stated.
class SymbolLayout {
public:
    static QList<SymbolRun> cutRuns(const QString &caption);

    // W is the sum of the runs' widths, H the largest (run height x 4) div 3.
    static QSize boxSize(const QList<QSize> &runSizes);

    struct Edges {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Edges &other) const = default;
    };
    // The text box in the client edges, by the horizontal and vertical bits of alignment;
    // centring halves toward zero.
    static Edges placeBox(const Edges &client, QSize box, Qt::Alignment alignment);
    // Where one run is drawn: from the pen to the box's right, down to the box's bottom; a
    // lowered run stands on the bottom, every other run hangs from the top.
    static Edges runEdges(const Edges &box, int pen, QSize run, bool lowered);
};
