#pragma once
// The properties our text handling keeps for any input whatever, checked the same way by the
// libFuzzer targets of this folder and by the corpus replay test: the integer conversion, the
// edit mask's operations and the formula markup's run cutter and box maths.
//
// Each check takes the raw bytes of one input and returns an empty string when every property
// held, otherwise a description of the first one that broke. The inputs are decoded here, so a
// corpus file means the same thing to the fuzzer and to the test.

#include "core/EditMask.h"
#include "core/StrToInt.h"
#include "core/SymbolLayout.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace fuzzprops {

// Reads bytes off the front of an input; past the end it gives zeros and empty strings, so
// every input decodes to some complete case.
class Reader {
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}
    bool atEnd() const { return m_pos >= m_data.size(); }
    quint8 byte() { return atEnd() ? 0 : quint8(m_data.at(m_pos++)); }
    int upTo(int limit) { return limit <= 0 ? 0 : int(byte()) % (limit + 1); }
    // A length byte, then that many bytes as UTF-8 (invalid sequences become U+FFFD).
    QString text()
    {
        const int n = byte();
        const QByteArray raw = m_data.mid(m_pos, n);
        m_pos += raw.size();
        return QString::fromUtf8(raw);
    }
    QString rest()
    {
        const QByteArray raw = m_data.mid(m_pos);
        m_pos = m_data.size();
        return QString::fromUtf8(raw);
    }

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
};

inline QString describe(const QString &what, const QString &input)
{
    QString shown;
    for (const QChar c : input)
        shown += c.unicode() < 0x20 || c.unicode() > 0x7e
                     ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                     : QString(c);
    return what + QStringLiteral(" for \"") + shown + QLatin1Char('"');
}

// StrToInt against std::from_chars: the same value for a decimal whole number of ASCII digits
// with an optional sign within the 32-bit range, otherwise ConvertError naming the text.
inline QString checkStrToInt(const QByteArray &data)
{
    const QString text = QString::fromUtf8(data);
    bool ascii = !text.isEmpty();
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    std::int64_t expected = 0;
    bool valid = false;
    if (ascii) {
        const std::string s = text.toStdString();
        // from_chars takes a minus sign but no plus sign, and no sign before a second sign.
        const bool plus = s.front() == '+';
        const char *first = s.data() + (plus ? 1 : 0);
        const char *last = s.data() + s.size();
        if (first != last && *first != '+' && !(plus && *first == '-')) {
            const auto [end, ec] = std::from_chars(first, last, expected);
            valid = ec == std::errc() && end == last &&
                    expected >= std::numeric_limits<int>::min() &&
                    expected <= std::numeric_limits<int>::max();
        }
    }
    try {
        const int got = StrToInt(text);
        if (!valid)
            return describe(QStringLiteral("accepted as %1").arg(got), text);
        if (got != expected)
            return describe(QStringLiteral("gave %1 instead of %2").arg(got).arg(expected), text);
    } catch (const ConvertError &e) {
        if (valid)
            return describe(QStringLiteral("refused a whole number"), text);
        // what() ends at the first NUL of the text, as every reader of the message sees it.
        const std::string full =
            QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text).toStdString();
        if (QString::fromUtf8(e.what()) != QString::fromUtf8(full.c_str()))
            return describe(QStringLiteral("message \"%1\"").arg(QString::fromUtf8(e.what())),
                            text);
    }
    return QString();
}

// A text in the mask's own form: one character per place, each literal in its place, every
// other place a blank or an ASCII digit.
inline QString checkNormal(const EditMask &m, const QString &text, const QString &what)
{
    if (text.size() != m.length())
        return QStringLiteral("%1: %2 characters for %3 places")
            .arg(what)
            .arg(text.size())
            .arg(m.length());
    const QString empty = m.emptyText();
    for (qsizetype pos = 0; pos < m.length(); ++pos) {
        const QChar c = text.at(pos);
        if (m.isLiteral(pos) ? c != empty.at(pos) : !(c == u' ' || (c >= u'0' && c <= u'9')))
            return QStringLiteral("%1: place %2 holds '%3' in \"%4\"")
                .arg(what)
                .arg(pos)
                .arg(c)
                .arg(text);
    }
    return QString();
}

inline QString checkEdit(const EditMask &m, const EditMask::Edit &e, const QString &before,
                         const QString &what)
{
    if (QString bad = checkNormal(m, e.text, what); !bad.isEmpty())
        return bad;
    if (e.cursor < 0 || e.cursor > m.length())
        return QStringLiteral("%1: cursor %2 outside 0 .. %3")
            .arg(what)
            .arg(e.cursor)
            .arg(m.length());
    if (!e.accepted && e.text != before)
        return QStringLiteral("%1: refused, yet \"%2\" became \"%3\"").arg(what, before, e.text);
    return QString();
}

// The date mask (or a mask picture taken from the input) under a session of edits: every
// result stays in the mask's form, refusals change nothing, a typed separator only empties
// places, erasing empties exactly its places, fitting is idempotent and the first missing place
// is the first empty required one.
inline QString checkEditMask(const QByteArray &data)
{
    Reader in(data);
    const quint8 head = in.byte();
    // The windows only ever give the mask a punctuation date separator.
    const QChar separator = QChar(u"/.- :\u060C/."[head % 8]);
    const QString picture = head & 0x80 ? in.text() : QStringLiteral("!99/99/0000;1;_");
    const EditMask m(picture, separator);
    const QString empty = m.emptyText();
    if (QString bad = checkNormal(m, empty, QStringLiteral("empty text")); !bad.isEmpty())
        return describe(bad, picture);
    QString text = empty;
    while (!in.atEnd()) {
        const int op = in.byte() % 7;
        const int len = int(m.length());
        QString bad;
        switch (op) {
        case 0: { // a text set by code or pasted whole
            const QString given = in.text();
            const QString fitted = m.fit(given);
            bad = checkNormal(m, fitted, QStringLiteral("fit"));
            // A digit among the literals (a quoted "\\0") may be read back as a digit.
            bool digitLiteral = false;
            for (qsizetype pos = 0; pos < m.length(); ++pos)
                digitLiteral = digitLiteral || (m.isLiteral(pos) && empty.at(pos).isDigit());
            if (bad.isEmpty() && !digitLiteral && m.fit(fitted) != fitted)
                bad = QStringLiteral("fit is not idempotent: \"%1\"").arg(fitted);
            if (bad.isEmpty())
                text = fitted;
            break;
        }
        case 1: { // a key typed over a selection
            const int cursor = in.upTo(len + 1) - 1, a = in.upTo(len + 1) - 1;
            const int b = in.upTo(len + 1) - 1;
            const QString typed = in.text();
            const QChar c = typed.isEmpty() ? QChar(u'0') : typed.at(0);
            const bool stepped = typed.size() > 1 && typed.at(1).unicode() % 2;
            const EditMask::Edit e =
                m.type(text, cursor, std::min(a, b), std::max(a, b), c, stepped);
            bad = checkEdit(m, e, text, QStringLiteral("type '%1'").arg(c));
            // A separator may end a part, emptying places; no other key than a digit fills one.
            for (int pos = 0; bad.isEmpty() && !(c >= u'0' && c <= u'9') && pos < len; ++pos)
                if (e.text.at(pos) != text.at(pos) && e.text.at(pos) != u' ')
                    bad = QStringLiteral("typing '%1' wrote place %2").arg(c).arg(pos);
            if (bad.isEmpty())
                text = e.text;
            break;
        }
        case 2: { // Delete over a range
            const int from = in.upTo(len + 2) - 1, to = in.upTo(len + 2) - 1;
            const EditMask::Edit e = m.erase(text, from, to);
            bad = checkEdit(m, e, text, QStringLiteral("erase %1 .. %2").arg(from).arg(to));
            const int lo = std::clamp(from, 0, len), hi = std::clamp(to, lo, len);
            for (int pos = 0; bad.isEmpty() && pos < len; ++pos) {
                const QChar want =
                    pos >= lo && pos < hi && !m.isLiteral(pos) ? QChar(u' ') : text.at(pos);
                if (e.text.at(pos) != want)
                    bad = QStringLiteral("erase %1 .. %2 touched place %3")
                              .arg(from)
                              .arg(to)
                              .arg(pos);
            }
            if (bad.isEmpty())
                text = e.text;
            break;
        }
        case 3: { // Backspace
            const int cursor = in.upTo(len + 2) - 1;
            const EditMask::Edit e = m.backspace(text, cursor);
            bad = checkEdit(m, e, text, QStringLiteral("backspace at %1").arg(cursor));
            if (bad.isEmpty())
                text = e.text;
            break;
        }
        case 4: { // paste over a selection, which the field always has within its text
            const int a = in.upTo(len), b = in.upTo(len);
            const QString pasted = in.text();
            const EditMask::Edit e = m.paste(text, std::min(a, b), std::max(a, b), pasted);
            bad = checkEdit(m, e, text, QStringLiteral("paste \"%1\"").arg(pasted));
            if (bad.isEmpty())
                text = e.text;
            break;
        }
        case 5: { // the shown text and the completeness test
            const QString shown = m.toDisplay(text);
            if (shown.size() != len)
                bad = QStringLiteral("shown text \"%1\" has the wrong length").arg(shown);
            const qsizetype missing = m.firstMissing(text);
            for (qsizetype pos = 0; bad.isEmpty() && pos < len; ++pos) {
                const bool empty = m.isRequired(pos) && text.at(pos) == u' ';
                if (empty && (missing < 0 || missing > pos))
                    bad = QStringLiteral("first missing %1, yet place %2 is empty in \"%3\"")
                              .arg(missing)
                              .arg(pos)
                              .arg(text);
                if (pos == missing && !empty)
                    bad = QStringLiteral("first missing %1 is filled in \"%2\"").arg(pos).arg(text);
            }
            break;
        }
        default: { // any text at all handed to the shown-text and completeness functions
            const QString given = in.text();
            if (m.toDisplay(given).size() != len)
                bad = QStringLiteral("shown text of \"%1\" has the wrong length").arg(given);
            const qsizetype missing = m.firstMissing(given);
            if (missing >= len || (missing >= 0 && !m.isRequired(missing)))
                bad = QStringLiteral("first missing %1 of \"%2\"").arg(missing).arg(given);
            break;
        }
        }
        if (!bad.isEmpty())
            return describe(bad, picture);
    }
    return QString();
}

// The formula markup: the runs put back together (each code character in front of its run's
// text) give the caption without its "$"; a run in the normal font never starts with a code
// character; no run holds a "$"; and the text box holds the runs' widths and four thirds of the
// tallest, placed inside or against the client's edges as its alignment says.
inline QString checkSymbRuns(const QByteArray &data)
{
    Reader in(data);
    const quint8 align = in.byte();
    const QString caption = in.rest();
    const QList<SymbolRun> runs = SymbolLayout::cutRuns(caption);
    QString joined;
    QList<QSize> sizes;
    for (const SymbolRun &r : runs) {
        if (r.text.contains(u'$'))
            return describe(QStringLiteral("a run holds a $"), caption);
        switch (r.kind) {
        case SymbolRunKind::Normal:
            if (r.text.isEmpty() || QStringLiteral("!<>~").contains(r.text.at(0)))
                return describe(QStringLiteral("normal run \"%1\"").arg(r.text), caption);
            break;
        case SymbolRunKind::Strong:
            joined += u'!';
            break;
        case SymbolRunKind::Lowered:
            joined += u'<';
            break;
        case SymbolRunKind::Raised:
            joined += u'>';
            break;
        case SymbolRunKind::Symbol:
            joined += u'~';
            break;
        }
        joined += r.text;
        // Sizes that fonts give: the text's length and line count stand in for its metrics.
        sizes << QSize(int(r.text.size()) * 11, (int(r.text.count(u'\n')) + 1) * 22);
    }
    QString bare = caption;
    bare.remove(u'$');
    if (joined != bare)
        return describe(QStringLiteral("runs give back \"%1\"").arg(joined), caption);

    const QSize box = SymbolLayout::boxSize(sizes);
    int width = 0, height = 0;
    for (const QSize &s : sizes) {
        width += s.width();
        height = std::max(height, s.height() * 4 / 3);
    }
    if (box != QSize(width, height))
        return describe(QStringLiteral("box %1 x %2").arg(box.width()).arg(box.height()), caption);
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter};
    const Qt::Alignment alignment = h[align % 3] | v[(align / 3) % 3];
    const SymbolLayout::Edges client{-int(align), int(align) / 2, 409, 33};
    const SymbolLayout::Edges e = SymbolLayout::placeBox(client, box, alignment);
    if (e.right - e.left != box.width() || e.bottom - e.top != box.height())
        return describe(QStringLiteral("placed box is not the box's size"), caption);
    const bool hOk = alignment & Qt::AlignRight ? e.right == client.right
                     : alignment & Qt::AlignHCenter
                         ? std::abs((e.left - client.left) - (client.right - e.right)) <= 1
                         : e.left == client.left;
    const bool vOk = alignment & Qt::AlignBottom ? e.bottom == client.bottom
                     : alignment & Qt::AlignVCenter
                         ? std::abs((e.top - client.top) - (client.bottom - e.bottom)) <= 1
                         : e.top == client.top;
    if (!hOk || !vOk)
        return describe(QStringLiteral("box placed at %1, %2").arg(e.left).arg(e.top), caption);
    return QString();
}

} // namespace fuzzprops
