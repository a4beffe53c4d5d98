/*
 * Measures and draws multi-line text from metrics that the constructor fixes once. Both paths
 * split the text with splitLines() and send each line through layOutLine(), so tabs fall at the
 * same offsets whether text is measured or drawn. Measuring passes no callback and keeps only the
 * final pen position; drawing gets each piece with its offset.
 */
#include "kit/TextMetrics.h"

#include <QPainter>
#include <QRawFont>
#include <QtEndian>

namespace {

// A big-endian 16-bit field of a font table, or -1 when the table is too short.
int tableField(const QByteArray &table, int offset, bool isSigned)
{
    if (table.size() < offset + 2)
        return -1;
    const auto *p = reinterpret_cast<const uchar *>(table.constData()) + offset;
    return isSigned ? int(qFromBigEndian<qint16>(p)) : int(qFromBigEndian<quint16>(p));
}

// Rounds up only for a non-negative num and a positive den, which the constructor checks before
// scaling.
int ceilDiv(qint64 num, qint64 den) { return int((num + den - 1) / den); }

} // namespace

TextMetrics::TextMetrics(const QFont &font) : m_font(font), m_metrics(font)
{
    // Qt's own metrics stand whenever the raw font or its OS/2 fields turn out unusable below.
    m_ascent = m_metrics.ascent();
    m_descent = m_metrics.descent();
    m_averageCharWidth = m_metrics.averageCharWidth();

    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return;
    const QByteArray os2 = raw.fontTable("OS/2");
    const int unitsPerEm = int(raw.unitsPerEm());
    const int pixelSize = qRound(raw.pixelSize());
    const int winAscent = tableField(os2, 74, false);
    const int winDescent = tableField(os2, 76, false);
    if (unitsPerEm <= 0 || pixelSize <= 0 || winAscent < 0 || winDescent < 0)
        return;
    m_ascent = scaledAscent(winAscent, unitsPerEm, pixelSize);
    m_descent = scaledLineHeight(winAscent, winDescent, unitsPerEm, pixelSize) - m_ascent;
    // Rounded to nearest, unlike the heights; a missing, zero or negative width keeps Qt's value.
    const int xAvgCharWidth = tableField(os2, 2, true);
    if (xAvgCharWidth > 0)
        m_averageCharWidth = (xAvgCharWidth * pixelSize + unitsPerEm / 2) / unitsPerEm;
}

int TextMetrics::scaledAscent(int winAscent, int unitsPerEm, int pixelSize)
{
    return ceilDiv(qint64(winAscent) * pixelSize, unitsPerEm);
}

int TextMetrics::scaledLineHeight(int winAscent, int winDescent, int unitsPerEm, int pixelSize)
{
    return ceilDiv((qint64(winAscent) + winDescent) * pixelSize, unitsPerEm);
}

QStringList TextMetrics::splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != '\n' && c != '\r')
            continue;
        lines << text.mid(start, i - start);
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // The tail is added even when empty, so "a\n" gives two lines and an empty text gives one.
    lines << text.mid(start);
    return lines;
}

int TextMetrics::layOutLine(const QString &line,
                            const std::function<void(int, const QString &)> &segment) const
{
    // A tab moves the pen to the next stop, counted from the line's start.
    const int tab = qMax(1, tabWidth());
    int pen = 0;
    const QStringList pieces = line.split('\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Always moves forward: with stops every 40 pixels, a pen at 35 goes to 40 and one at 40
        // goes to 80. The minimum of 1 for tab prevents a division by zero.
        if (i > 0)
            pen = (pen / tab + 1) * tab;
        if (segment && !pieces[i].isEmpty())
            segment(pen, pieces[i]);
        pen += m_metrics.horizontalAdvance(pieces[i]);
    }
    return pen;
}

int TextMetrics::lineWidth(const QString &line) const { return layOutLine(line, {}); }

QSize TextMetrics::blockSize(const QString &text) const
{
    // Without this, the single empty line from splitLines() would take a full line height.
    if (text.isEmpty())
        return QSize(0, 0);
    const QStringList lines = splitLines(text);
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, lineWidth(line));
    return QSize(width, int(lines.size()) * lineHeight());
}

void TextMetrics::drawBlock(QPainter &painter, QPoint topLeft, const QString &text) const
{
    if (text.isEmpty())
        return;
    painter.setFont(m_font);
    int baseline = topLeft.y() + m_ascent;
    for (const QString &line : splitLines(text)) {
        layOutLine(line, [&](int x, const QString &piece) {
            painter.drawText(QPoint(topLeft.x() + x, baseline), piece);
        });
        baseline += lineHeight();
    }
}
