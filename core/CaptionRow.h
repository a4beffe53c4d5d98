#pragma once
// A caption that runs over several labels on one line: a plain text, and names in their own font
// (bold) that complete it. Every word is drawn once, by one label, with one word space of the
// plain font between two words, each run after the measured advance of what comes before it,
// so that no name covers a word and no two words run together. A name that is a word of the plain
// text takes that word's place; any other name follows the end of the text.
// Positions are in pixels from where the plain text starts.

#include <QFont>
#include <QString>
#include <QVector>

struct CaptionRun {
    QString text;
    int owner = -1; // -1: the plain text; otherwise the index of the name that draws it
    double x = 0;

    bool operator==(const CaptionRun &) const = default;
};

struct CaptionName {
    QString text;
    QFont font;
};

QVector<CaptionRun> layoutCaptionRow(const QString &plain, const QFont &plainFont,
                                     const QVector<CaptionName> &names);
