#include "report/TQRLabel.h"

#include "kit/TextMetrics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <stdexcept>

TQRLabel::TQRLabel(QWidget *parent) : ReportItem(parent) {}

QFont TQRLabel::paperFont() const
{
    QFont f = font();
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : 12.0;
    f.setPixelSize(qRound(points * 25.4 / 72.0 * kTextUnitsPerMm));
    // The same advances on the printer, in a PDF and in an image.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

bool isBlank(QChar c) { return c == QChar(' ') || c == QChar('\t'); }

QString joined(const QString &head, QStringView tail)
{
    QString s;
    s.reserve(head.size() + tail.size());
    s.append(head);
    s.append(tail);
    return s;
}

// Whether `head` followed by `word` fits in `width`. A long word is measured by prefixes of
// doubling length, and a prefix wider than the line settles it (advances only grow as characters
// are added): a line reads about twice what it holds of a word, never the rest of the text, so
// wrapping stays linear in the text's length. A word of up to 64 characters is measured whole,
// as it always was.
bool fitsAfter(const QString &head, QStringView word, const QFontMetricsF &fm, double width)
{
    for (qsizetype p = 64; p < word.size(); p *= 2) {
        const qsizetype cut = word[p - 1].isHighSurrogate() ? p + 1 : p;
        if (cut < word.size() && fm.horizontalAdvance(joined(head, word.left(cut))) > width)
            return false;
    }
    return fm.horizontalAdvance(joined(head, word)) <= width;
}

// How many characters of `word` fit after `head`: the largest count whose text fits, found by
// doubling, then halving the interval, so that a line costs a few measures of itself.
qsizetype fittingPrefix(const QString &head, QStringView word, const QFontMetricsF &fm,
                        double width)
{
    const auto fits = [&](qsizetype m) {
        return fm.horizontalAdvance(joined(head, word.left(m))) <= width;
    };
    qsizetype lo = 0; // fits, or nothing was tried
    qsizetype hi = 1; // the first count not known to fit
    while (hi <= word.size() && fits(hi)) {
        lo = hi;
        hi *= 2;
    }
    hi = qMin(hi, word.size() + 1);
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// One hard line broken to `width`. Words are the runs between blanks, so a number such as
// "1,76179461843507" stays whole; a word wider than the box is cut between characters.
// Blanks where the line wraps vanish; blanks that end the text are kept.
QStringList wrapLine(const QString &line, const QFontMetricsF &fm, double width)
{
    QStringList out;
    QString current;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // The end of the word being placed, kept while a long word is cut over several lines so
    // that its end is not looked for again on each of them.
    qsizetype wordEnd = 0;
    while (i < n) {
        qsizetype j = i;
        qsizetype k = wordEnd;
        if (i >= wordEnd) {
            while (j < n && isBlank(line[j]))
                ++j;
            k = j;
            while (k < n && !isBlank(line[k]))
                ++k;
            wordEnd = k;
        }
        const QStringView blanks = QStringView(line).mid(i, j - i);
        const QStringView word = QStringView(line).mid(j, k - j);
        if (word.isEmpty() || fitsAfter(joined(current, blanks), word, fm, width)) {
            current += blanks;
            current += word;
            i = k;
            continue;
        }
        if (!current.trimmed().isEmpty()) {
            while (!current.isEmpty() && isBlank(current.back()))
                current.chop(1);
            out.append(current);
            current.clear();
            i = j;
            continue;
        }
        const QString head = joined(current, blanks);
        qsizetype fit = fittingPrefix(head, word, fm, width);
        if (fit == 0 && !head.isEmpty()) {
            current.clear(); // leading blanks alone fill the line; the word starts the next
            i = j;
            continue;
        }
        fit = qMax<qsizetype>(fit, 1);
        out.append(joined(head, word.left(fit)));
        current.clear();
        i = j + fit;
    }
    if (!current.isEmpty() || out.isEmpty())
        out.append(current);
    return out;
}

} // namespace

QVector<TQRLabel::Line> TQRLabel::layoutLines(const QString &text, const QFont &font,
                                              const QSizeF &box, Qt::Alignment alignment,
                                              bool wordWrap)
{
    if (text.isEmpty())
        return {};
    const QFontMetricsF fm(font);
    QVector<Line> lines;
    double top = 0;
    for (const QString &raw : TextMetrics::splitLines(text)) {
        const QString hard = FittedText::withBlanks(raw);
        const QStringList pieces = wordWrap ? wrapLine(hard, fm, box.width()) : QStringList{hard};
        for (const QString &s : pieces) {
            if (top + fm.height() > box.height())
                return lines;
            const double width = fm.horizontalAdvance(s);
            double x = 0;
            if (alignment & Qt::AlignRight)
                x = box.width() - width;
            else if (alignment & Qt::AlignHCenter)
                x = (box.width() - width) / 2;
            lines.append({s, QPointF(x, top + fm.ascent())});
            top += fm.height();
        }
    }
    return lines;
}

QString TQRLabel::fieldText(const SheetValues &values, const QString &field)
{
    static const struct {
        const char *name;
        QString SheetValues::*text;
    } kFields[] = {{"nom", &SheetValues::name},
                   {"prenom", &SheetValues::firstName},
                   {"naissance", &SheetValues::birthDate},
                   {"examen", &SheetValues::examDate},
                   {"imc", &SheetValues::imc},
                   {"boyd", &SheetValues::boyd},
                   {"dubois", &SheetValues::dubois},
                   {"gehan", &SheetValues::gehan},
                   {"haycock", &SheetValues::haycock},
                   {"mosteller", &SheetValues::mosteller},
                   {"taille", &SheetValues::taille},
                   {"poids", &SheetValues::poids}};
    for (const auto &f : kFields)
        if (field == QLatin1String(f.name))
            return values.*f.text;
    // A misspelt field in the form would leave a value off the paper without a word.
    throw std::invalid_argument("no printed field named " + field.toStdString());
}

QString TQRLabel::text(const PrintSnapshot &snapshot) const
{
    return m_field.isEmpty() ? m_caption : fieldText(snapshot.values, m_field);
}

double TQRLabel::leftLimit() const
{
    // The sheet checks at its creation that every value names a caption of the page.
    const auto *caption = window()->findChild<const TQRLabel *>(m_after);
    return caption ? caption->inkRight(PrintSnapshot()) + kGapAfterCaptionMm : box().left();
}

FittedText TQRLabel::fitted(const PrintSnapshot &snapshot) const
{
    const int minPixels = qRound(kMinPointSize * 25.4 / 72.0 * kTextUnitsPerMm);
    return FittedText::fit(text(snapshot), paperFont(), box().width() * kTextUnitsPerMm,
                           (box().left() - leftLimit()) * kTextUnitsPerMm, minPixels);
}

double TQRLabel::inkRight(const PrintSnapshot &snapshot) const
{
    const QRectF b = box();
    const QFont f = paperFont();
    const auto lines =
        layoutLines(text(snapshot), f, b.size() * kTextUnitsPerMm, m_alignment, m_wordWrap);
    if (lines.isEmpty())
        return b.left();
    const QRectF ink = QFontMetricsF(f).tightBoundingRect(lines.first().text);
    const double right = (lines.first().baseline.x() + ink.right()) / kTextUnitsPerMm;
    return qMin(b.right(), b.left() + right);
}

void TQRLabel::print(QPainter &painter, const PrintSnapshot &snapshot) const
{
    const QRectF b = box();
    const QFont f = paperFont();
    // A value after its caption is free to reach left over the empty page down to its limit;
    // wrapped text stays in its box.
    const double left = m_after.isEmpty() ? b.left() : qMin(b.left(), leftLimit());
    painter.save();
    painter.setClipRect(QRectF(left, b.top(), b.right() - left, b.height()), Qt::IntersectClip);
    if (!m_transparent)
        painter.fillRect(b, m_color);
    painter.translate(b.topLeft());
    painter.scale(1.0 / kTextUnitsPerMm, 1.0 / kTextUnitsPerMm);
    painter.setFont(f);
    painter.setPen(m_fontColor);
    painter.setBackgroundMode(Qt::TransparentMode);
    if (!m_after.isEmpty()) {
        const FittedText t = fitted(snapshot);
        painter.setFont(t.font);
        // On the baseline of the full size, so that a smaller text stays on its caption's line.
        painter.drawText(QPointF(t.x, QFontMetricsF(f).ascent()), t.text);
    } else {
        const QSizeF units = b.size() * kTextUnitsPerMm;
        for (const Line &line : layoutLines(text(snapshot), f, units, m_alignment, m_wordWrap))
            painter.drawText(line.baseline, line.text);
    }
    painter.restore();
}
