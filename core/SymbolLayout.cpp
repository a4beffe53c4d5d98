/*
 * Lays out a formula label in steps that feed one another: the caption becomes runs, their
 * measured sizes give the box, the box is placed in the client edges, and each run is placed in
 * the box. No state is kept between calls.
 */
#include "core/SymbolLayout.h"

#include <algorithm>

QList<SymbolRun> SymbolLayout::cutRuns(const QString &caption)
{
    QList<SymbolRun> runs;
    for (const QString &piece : caption.split('$', Qt::SkipEmptyParts)) {
        SymbolRun run;
        run.text = piece.mid(1);
        // The first character exists because empty pieces were dropped. "S$<BSA" gives a normal
        // "S" and a lowered "BSA"; "$<" alone gives a lowered run with empty text.
        switch (piece.at(0).unicode()) {
        case '!':
            run.kind = SymbolRunKind::Strong;
            break;
        case '<':
            run.kind = SymbolRunKind::Lowered;
            break;
        case '>':
            run.kind = SymbolRunKind::Raised;
            break;
        case '~':
            run.kind = SymbolRunKind::Symbol;
            break;
        default:
            run.text = piece;
            break;
        }
        runs << run;
    }
    return runs;
}

QSize SymbolLayout::boxSize(const QList<QSize> &runSizes)
{
    int width = 0;
    int height = 0;
    for (const QSize &s : runSizes) {
        width += s.width();
        // Multiplying first keeps the precision: 22 gives 88 / 3 = 29, where dividing first would
        // give 28.
        height = std::max(height, s.height() * 4 / 3);
    }
    return QSize(width, height);
}

SymbolLayout::Edges SymbolLayout::placeBox(const Edges &client, QSize box, Qt::Alignment alignment)
{
    Edges e;
    // Right is tested before centre and wins if both bits are set; neither means left.
    if (alignment & Qt::AlignRight) {
        e.left = client.right - box.width();
        e.right = client.right;
    } else if (alignment & Qt::AlignHCenter) {
        e.left = (client.left + client.right - box.width()) / 2;
        // Taken from the left edge, so that halving an odd gap never changes the width.
        e.right = e.left + box.width();
    } else {
        e.left = client.left;
        e.right = client.left + box.width();
    }
    if (alignment & Qt::AlignBottom) {
        e.top = client.bottom - box.height();
        e.bottom = client.bottom;
    } else if (alignment & Qt::AlignVCenter) {
        e.top = (client.top + client.bottom - box.height()) / 2;
        e.bottom = e.top + box.height();
    } else {
        e.top = client.top;
        e.bottom = client.top + box.height();
    }
    return e;
}

SymbolLayout::Edges SymbolLayout::runEdges(const Edges &box, int pen, QSize run, bool lowered)
{
    // In a box from 0 to 29, a lowered run 15 high starts at 14.
    return {pen, lowered ? box.bottom - run.height() : box.top, box.right, box.bottom};
}
