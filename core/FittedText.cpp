#include "core/FittedText.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

QString FittedText::withBlanks(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QChar(' ');
    return text;
}

namespace {

QFont sized(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

FittedText FittedText::fit(const QString &text, const QFont &font, double boxWidth, double roomLeft,
                           int minPixelSize)
{
    const QString line = withBlanks(text);
    const double room = boxWidth + qMax(0.0, roomLeft);
    const auto placed = [boxWidth](const QString &s, const QFont &f) {
        const double w = QFontMetricsF(f).horizontalAdvance(s);
        return FittedText{s, f, boxWidth - w, w};
    };

    FittedText whole = placed(line, font);
    if (whole.width <= room || line.isEmpty())
        return whole;

    // The largest whole pixel size at which the text fits; advances grow about linearly with
    // the size, so start from the proportional guess and step down past rounding.
    const int full = font.pixelSize();
    const int floor = qMin(full, minPixelSize);
    int size = qMax(floor, int(full * room / whole.width));
    while (size > floor && QFontMetricsF(sized(font, size)).horizontalAdvance(line) > room)
        --size;
    const QFont smaller = sized(font, size);
    FittedText shrunk = placed(line, smaller);
    if (shrunk.width <= room)
        return shrunk;

    // Cut at the last character boundary (never inside a surrogate pair or before an accent)
    // whose start, with the ellipsis, fits; blanks before the ellipsis would hide the cut.
    const QFontMetricsF fm(smaller);
    const QString ellipsis(QChar(0x2026));
    QString best;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < line.size();
         at = graphemes.toNextBoundary()) {
        QString head = line.left(at);
        while (!head.isEmpty() && head.back() == QChar(' '))
            head.chop(1);
        if (fm.horizontalAdvance(head + ellipsis) > room)
            break;
        best = head;
    }
    return placed(best + ellipsis, smaller);
}
