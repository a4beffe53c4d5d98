/*
 * The name is built as a head, the fixed word and the names, and a tail, the date and extension;
 * only the head is shortened to fit. Both names go through namePart before the joining.
 */
#include "core/SheetFileName.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool unfit(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control ||
           QStringView(u"/\\:*?\"<>|").contains(c);
}

QString namePart(const QString &text)
{
    QString part;
    bool inRun = false;
    for (const QChar c : text) {
        if (!unfit(c)) {
            part += c;
            inRun = false;
        } else if (!inRun) {
            // Only the first unfit character of a run writes: "A / B" gives "A_B".
            part += u'_';
            inRun = true;
        }
    }
    // Underscores typed at the ends go too, so a name of unfit characters alone comes out empty
    // and is skipped.
    while (part.startsWith(u'_'))
        part.remove(0, 1);
    while (part.endsWith(u'_'))
        part.chop(1);
    return part;
}

} // namespace

QString sheetFileName(const QString &name, const QString &firstName, const QString &examDate)
{
    QStringList parts{QStringLiteral("MENSOLIN")};
    for (const QString &part : {namePart(name), namePart(firstName)})
        if (!part.isEmpty())
            parts << part;
    if (parts.size() == 1)
        parts << QStringLiteral("fiche");
    QString head = parts.join(u' ');
    QString tail = QStringLiteral(".pdf");
    // Day, month and year as the mask holds them, with whatever separator the locale gave it.
    static const QRegularExpression dayMonthYear(
        QStringLiteral("^([0-9]{2})[^0-9 ]([0-9]{2})[^0-9 ]([0-9]{4})$"));
    const QRegularExpressionMatch m = dayMonthYear.match(examDate.trimmed());
    // A date that matches the pattern but not the calendar, such as 31/02/2024, is invalid and
    // left out.
    const QDate date =
        m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                     : QDate();
    if (date.isValid())
        tail.prepend(u' ' + date.toString(QStringLiteral("yyyy-MM-dd")));
    // The names give way, a whole character at a time, so that the date and extension stay.
    constexpr qsizetype kMaxBytes = 255;
    // A dated tail takes 15 bytes, leaving 240 for the head.
    const qsizetype room = kMaxBytes - tail.toUtf8().size();
    qsizetype bytes = 0;
    qsizetype cut = 0;
    while (cut < head.size()) {
        // A surrogate pair is measured and kept whole, since half of one is no character.
        const qsizetype width = head.at(cut).isHighSurrogate() ? 2 : 1;
        const qsizetype more = QStringView(head).mid(cut, width).toUtf8().size();
        if (bytes + more > room)
            break;
        bytes += more;
        cut += width;
    }
    head.truncate(cut);
    // The cut may fall just after a separator, which would double the blank before the date.
    while (head.endsWith(u' ') || head.endsWith(u'_'))
        head.chop(1);
    return head + tail;
}
