/*
 * Prints a caption inside its box on the report page. print() scales the painter down by
 * kTextUnitsPerMm and enlarges the font and the box by the same factor, so the printed size stays
 * the same while layoutLines() breaks and aligns the text in those units.
 */
#include "TQRLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

TQRLabel::TQRLabel(QWidget *parent) : TQRPrintable(parent) {}

QFont TQRLabel::paperFont() const
{
    QFont f = font();
    // A font sized in pixels reports -1 points and falls back to 12, which is 12 * 25.4 / 72 =
    // 4.23 mm before the scaling to text units.
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : 12.0;
    f.setPixelSize(qRound(points * 25.4 / 72.0 * kTextUnitsPerMm));
    // The same advances on the printer, in a PDF and in an image.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QVector<TQRLabel::Line> TQRLabel::layoutLines(const QString &text, const QFont &font,
                                              const QSizeF &box, Qt::Alignment alignment,
                                              bool wordWrap)
{
    QString t = text;
    // The pair goes first, or each one would give two breaks.
    t.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    t.replace(QChar('\n'), QChar(QChar::LineSeparator));
    t.replace(QChar('\r'), QChar(QChar::LineSeparator));

    QTextLayout layout(t, font);
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                : QTextOption::NoWrap);
    layout.setTextOption(option);

    const QFontMetricsF fm(font);
    QVector<Line> lines;
    double top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (top + fm.height() > box.height())
            break;
        const int end = line.textStart() + line.textLength();
        QString s = t.mid(line.textStart(), line.textLength());
        const bool hardEnd = end >= t.size() || s.endsWith(QChar(QChar::LineSeparator));
        if (s.endsWith(QChar(QChar::LineSeparator)))
            s.chop(1);
        // Blanks at a wrap point would shift right-aligned or centred text; those before a real
        // line end belong to the caption and stay.
        if (!hardEnd) {
            while (!s.isEmpty() && s.back().isSpace())
                s.chop(1);
        }
        const double width = fm.horizontalAdvance(s);
        double x = 0;
        if (alignment & Qt::AlignRight)
            x = box.width() - width;
        else if (alignment & Qt::AlignHCenter)
            x = (box.width() - width) / 2;
        lines.append({s, QPointF(x, top + fm.ascent())});
        top += fm.height();
    }
    layout.endLayout();
    return lines;
}

void TQRLabel::print(QPainter &painter) const
{
    const QRectF b = box();
    painter.save();
    painter.setClipRect(b, Qt::IntersectClip);
    if (!m_transparent)
        painter.fillRect(b, m_color);
    painter.translate(b.topLeft());
    painter.scale(1.0 / kTextUnitsPerMm, 1.0 / kTextUnitsPerMm);
    const QFont f = paperFont();
    painter.setFont(f);
    painter.setPen(m_fontColor);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QSizeF units = b.size() * kTextUnitsPerMm;
    for (const Line &line : layoutLines(m_caption, f, units, m_alignment, m_wordWrap))
        painter.drawText(line.baseline, line.text);
    painter.restore();
}
