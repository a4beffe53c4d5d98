#pragma once
// Text measuring and drawing with the line metrics of the forms' own platform: a line is as
// high as the font's Windows ascent plus descent (OS/2 usWinAscent/usWinDescent scaled to the
// pixel size and rounded outward, the way GDI reports them), tabs go to the default stops every
// eight average character widths, line breaks start new lines, nothing wraps and "&" is an
// ordinary character. Drawing puts every line's baseline at its top plus that ascent, so text
// measured and drawn here lines up with any other text measured the same way.

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

// One font's line metrics and the block layout of text in it.
class TextMetrics {
public:
    explicit TextMetrics(const QFont &font);

    int ascent() const { return m_ascent; }
    // Ascent plus descent, without external leading.
    int lineHeight() const { return m_ascent + m_descent; }

    // Width of one line with its tabs expanded.
    int lineWidth(const QString &line) const;
    // Widest line by number of lines times the line height; an empty text takes no room.
    QSize blockSize(const QString &text) const;
    // Draws the block with its first line hanging from topLeft, in the painter's pen.
    void drawBlock(QPainter &painter, QPoint topLeft, const QString &text) const;

    // The lines of a text: "\r\n", "\n" and "\r" each end one.
    static QStringList splitLines(const QString &text);
    // GDI's ascent and line height from the font's units: each rounded up to a whole pixel,
    // the descent being what the line height leaves below the ascent.
    static int scaledAscent(int winAscent, int unitsPerEm, int pixelSize);
    static int scaledLineHeight(int winAscent, int winDescent, int unitsPerEm, int pixelSize);

private:
    int tabWidth() const { return 8 * m_averageCharWidth; }
    // Walks one line's tab-separated pieces with their left offsets; returns the line's width.
    int layOutLine(const QString &line,
                   const std::function<void(int, const QString &)> &segment) const;

    QFont m_font;
    QFontMetrics m_metrics;
    int m_ascent = 0;
    int m_descent = 0;
    int m_averageCharWidth = 0;
};
