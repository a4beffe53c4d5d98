#pragma once
// A value written on one line and right-aligned to a box's right edge, as a printed sheet needs
// it: a patient's name or a result that is wider than its box must never reach paper as a
// shorter text that looks complete. Wider than the box, it moves left into the room it is
// given; wider than that, it takes a smaller size of the same font, down to a floor; wider
// still, it is cut between two characters and ends with "…" so that the reader sees it is
// incomplete. Control characters and line breaks are written as blanks.
// All lengths are in the font's units (its pixel size), from the box's left edge.

#include <QFont>
#include <QString>

struct FittedText {
    QString text; // what is drawn: whole, or cut and ending with "…"
    QFont font;   // the given font, or the same font at a smaller pixel size
    double x = 0; // where the text starts; it ends at the box's right edge
    double width = 0;

    // Control characters and line breaks as blanks, as an edit field shows them: drawn raw, a
    // tab would jump past the width measured for the line and the others would print as the
    // font's missing-glyph box.
    static QString withBlanks(QString text);

    // `boxWidth` is the box's width; `roomLeft` how far left of the box the text may start;
    // `minPixelSize` the smallest size the font may take.
    static FittedText fit(const QString &text, const QFont &font, double boxWidth, double roomLeft,
                          int minPixelSize);
};
