/*
 * Turns a mask string into a row of places and edits a field's text against that row. The editing
 * calls keep no state: they take text and cursor and hand back a new pair in an Edit, which the
 * caller feeds into the next call, along with `stepped` when typing. Incoming text first goes
 * through normalized, which gives it one character per place, so text and m_places can be indexed
 * with the same position. Typing over a selection builds on erase, and pasting builds on typing.
 */
#include "core/EditMask.h"

#include <algorithm>

namespace {
// QChar::isDigit would also accept the digits of other scripts; a digit place takes only 0 to 9.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

EditMask::EditMask(const QString &mask, QChar dateSeparator)
{
    // The picture ends at the first unquoted ';'; of the fields after it only the blank
    // character matters here.
    qsizetype i = 0;
    for (; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u';')
            break;
        // Stepping over the quoted character keeps a quoted ';' from ending the picture. A
        // backslash at the very end has nothing to quote and becomes a literal itself.
        if (c == u'\\' && i + 1 < mask.size()) {
            m_places.push_back({Kind::Literal, mask.at(++i)});
        } else if (c == u'!') {
            // Optional places are stored where they stand, so leading or trailing blanks are
            // the same thing here.
        } else if (c == u'0') {
            m_places.push_back({Kind::Required, QChar()});
        } else if (c == u'9') {
            m_places.push_back({Kind::Optional, QChar()});
        } else if (c == u'/') {
            m_places.push_back({Kind::Literal, dateSeparator});
        } else {
            m_places.push_back({Kind::Literal, c});
        }
    }
    // The rest starts at the ';', so field 0 is empty: "!99/99/0000;1;_" gives "", "1" and "_".
    // Without a third field m_blank keeps its default.
    const QStringList fields = mask.mid(i).split(u';');
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        m_blank = fields.at(2).at(0);
}

bool EditMask::isLiteral(qsizetype pos) const
{
    // Out of range answers false, so callers may ask about cursor - 1 or length() unchecked.
    return pos >= 0 && pos < length() && m_places.at(pos).kind == Kind::Literal;
}

bool EditMask::isRequired(qsizetype pos) const
{
    return pos >= 0 && pos < length() && m_places.at(pos).kind == Kind::Required;
}

QString EditMask::emptyText() const
{
    QString text;
    for (const Place &p : m_places)
        text += p.kind == Kind::Literal ? p.literal : QChar(u' ');
    return text;
}

QString EditMask::fit(const QString &text) const
{
    QString result = emptyText();
    qsizetype t = 0;
    for (qsizetype pos = 0; pos < length() && t < text.size(); ++pos) {
        // A literal place uses up a character only when that is no digit: with '/' as separator,
        // "01081972" and "01.08.1972" both become "01/08/1972".
        if (isLiteral(pos)) {
            // Any separator stands for the mask's own, so a date written with another
            // locale's separator keeps its digits in their places.
            if (!text.at(t).isDigit())
                ++t;
            continue;
        }
        const QChar c = text.at(t++);
        if (isDigit(c))
            result[pos] = c;
    }
    return result;
}

QString EditMask::normalized(const QString &text) const
{
    // Texts that come from the field itself are already normal; anything else is fitted.
    if (text.size() == length()) {
        // A displayed text with '_' in its empty places fails this test, and fit then turns each
        // '_' back into a blank.
        bool normal = true;
        for (qsizetype pos = 0; pos < length() && normal; ++pos)
            normal = isLiteral(pos) ? text.at(pos) == m_places.at(pos).literal
                                    : (text.at(pos) == u' ' || isDigit(text.at(pos)));
        if (normal)
            return text;
    }
    return fit(text);
}

QString EditMask::toDisplay(const QString &text) const
{
    QString display = normalized(text);
    for (qsizetype pos = 0; pos < length(); ++pos)
        if (!isLiteral(pos) && display.at(pos) == u' ')
            display[pos] = m_blank;
    return display;
}

qsizetype EditMask::firstMissing(const QString &text) const
{
    const QString t = normalized(text);
    for (qsizetype pos = 0; pos < length(); ++pos)
        if (isRequired(pos) && t.at(pos) == u' ')
            return pos;
    return -1;
}

qsizetype EditMask::nextEditable(qsizetype pos) const
{
    for (pos = std::max<qsizetype>(pos, 0); pos < length(); ++pos)
        if (!isLiteral(pos))
            return pos;
    return -1;
}

qsizetype EditMask::skipLiterals(qsizetype pos) const
{
    while (pos < length() && isLiteral(pos))
        ++pos;
    return pos;
}

EditMask::Edit EditMask::type(const QString &text, qsizetype cursor, qsizetype selStart,
                              qsizetype selEnd, QChar c, bool stepped) const
{
    const QString t = normalized(text);
    cursor = std::clamp<qsizetype>(cursor, 0, length());
    selStart = std::clamp<qsizetype>(selStart, 0, length());
    selEnd = std::clamp<qsizetype>(selEnd, selStart, length());
    const bool selection = selEnd > selStart;
    if (isDigit(c)) {
        Edit e = selection ? erase(t, selStart, selEnd) : Edit{t, cursor, true};
        const qsizetype pos = nextEditable(e.cursor);
        // No digit place is left: t goes back with the selection's digits still in it, as only the
        // copy in e was erased.
        if (pos < 0)
            return {t, cursor, false};
        e.text[pos] = c;
        e.cursor = skipLiterals(pos + 1);
        e.accepted = true;
        e.stepped = e.cursor > pos + 1;
        return e;
    }
    // After "01" the cursor already stands at 3, past the '/'. Without this case a typed '/' would
    // empty the month and jump to 6.
    if (!selection && stepped && isLiteral(cursor - 1) && m_places.at(cursor - 1).literal == c)
        return {t, cursor, true};
    Edit e = selection ? erase(t, selStart, selEnd) : Edit{t, cursor, true};
    qsizetype end = e.cursor;
    // With "1" typed and the cursor at 1, '/' finds end at 2, empties place 1 and moves the cursor
    // to 3.
    while (end < length() && !isLiteral(end))
        ++end;
    if (end == length() || m_places.at(end).literal != c)
        return {t, cursor, false};
    for (qsizetype pos = e.cursor; pos < end; ++pos)
        e.text[pos] = u' ';
    e.cursor = skipLiterals(end);
    return e;
}

EditMask::Edit EditMask::erase(const QString &text, qsizetype from, qsizetype to) const
{
    QString t = normalized(text);
    from = std::clamp<qsizetype>(from, 0, length());
    to = std::clamp<qsizetype>(to, from, length());
    for (qsizetype pos = from; pos < to; ++pos)
        if (!isLiteral(pos))
            t[pos] = u' ';
    return {t, from, true};
}

EditMask::Edit EditMask::backspace(const QString &text, qsizetype cursor) const
{
    const QString t = normalized(text);
    // Literals are passed over: from cursor 3 in "01/08/1972" the digit at 1 is emptied and the
    // cursor lands there.
    for (qsizetype pos = std::min(cursor, length()) - 1; pos >= 0; --pos) {
        if (!isLiteral(pos))
            return erase(t, pos, pos + 1);
    }
    return {t, std::clamp<qsizetype>(cursor, 0, length()), false};
}

EditMask::Edit EditMask::paste(const QString &text, qsizetype selStart, qsizetype selEnd,
                               const QString &pasted) const
{
    Edit e = selEnd > selStart
                 ? erase(text, selStart, selEnd)
                 : Edit{normalized(text), std::clamp<qsizetype>(selStart, 0, length()), false};
    for (const QChar c : pasted) {
        if (!isDigit(c))
            continue;
        // The cursor that type returns is already past any literals, so the digits flow from one
        // part into the next. A refused digit leaves e at the last accepted state.
        const Edit next = type(e.text, e.cursor, e.cursor, e.cursor, c);
        if (!next.accepted)
            break;
        e = next;
    }
    return e;
}

QChar EditMask::dateSeparator(const QString &dateFormat)
{
    // The first character after the first field that is neither a field letter nor quoted.
    bool seenField = false;
    // "dd.MM.yyyy" gives '.', while "d MMM yyyy" stops at its first blank and gives '/'.
    for (const QChar c : dateFormat) {
        if (c.isLetter()) {
            seenField = true;
        } else if (seenField && c != u'\'') {
            // A blank or a comma (as in "d MMM yyyy") is no date separator for a numeric
            // day/month/year mask.
            return c.isPunct() && c != u',' ? c : u'/';
        }
    }
    return u'/';
}
