#pragma once
// TQRLabel: a text item of a printed page. An opaque label fills its box with its colour, then
// writes its text - its caption, or when it names a field the snapshot's text of that field
// (see fieldText) - as plain text: broken at blanks to the box's width (a word wider than the
// box between characters), and only the lines that fit wholly in the box's height. Control
// characters other than line breaks are written as blanks.
// Wrapped text never leaves its box. The font's point size is its size on paper.
// A label that prints a value after a caption (`after` names the caption's label) writes it
// instead on one line, right-aligned to its box, and never as a shorter text that looks whole
// (see FittedText): it may reach left of its box over the empty page down to its left limit,
// a clear gap after the caption's ink, and shrink down to 8 pt.

#include "core/FittedText.h"
#include "report/ReportItem.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

class TQRLabel : public ReportItem {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString field READ field WRITE setField)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(QString after READ after WRITE setAfter)
public:
    explicit TQRLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    // One of nom, prenom, naissance, examen, imc, boyd, dubois, gehan, haycock, mosteller,
    // taille, poids; empty for a label that prints its caption.
    QString field() const { return m_field; }
    void setField(const QString &field) { m_field = field; }

    // The text of a field in the printed values; a name that is no field is an error.
    static QString fieldText(const SheetValues &values, const QString &field);
    // What the label prints from this snapshot.
    QString text(const PrintSnapshot &snapshot) const;
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color) { m_fontColor = color; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap) { m_wordWrap = wordWrap; }

    // The caption label this value follows on its line; empty for a text wrapped in its box.
    QString after() const { return m_after; }
    void setAfter(const QString &name) { m_after = name; }
    // How far left, in millimetres from the paper's corner, a value that follows a caption may
    // start: a clear gap after the caption's ink, measured when the page is drawn, so that
    // creating the sheet measures no text.
    double leftLimit() const;
    // Where the ink of this label's first line ends, in millimetres from the paper's corner;
    // the box's left edge when it writes nothing.
    double inkRight(const PrintSnapshot &snapshot) const;

    // The smallest size a value that follows a caption may take, and the gap it keeps after
    // the caption's ink.
    static constexpr double kMinPointSize = 8.0;
    static constexpr double kGapAfterCaptionMm = 3.0;

    // The font as it is drawn on paper: its pixel size in text units (hundredths of a mm).
    QFont paperFont() const;

    struct Line {
        QString text;
        QPointF baseline; // where the line's text starts, from the box's top-left corner
    };
    // The lines a caption prints as in a box, all in the font's units. Trailing blanks count
    // at the end of the text or of a hard line break, not where the text wraps.
    static QVector<Line> layoutLines(const QString &text, const QFont &font, const QSizeF &box,
                                     Qt::Alignment alignment, bool wordWrap);

    // What a value that follows a caption prints as, in the paper font's units from the box's
    // left edge.
    FittedText fitted(const PrintSnapshot &snapshot) const;

    void print(QPainter &painter, const PrintSnapshot &snapshot) const override;

private:
    QString m_caption;
    QString m_field;
    QColor m_color = Qt::white;
    QColor m_fontColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_transparent = false;
    bool m_wordWrap = true;
    QString m_after;
};
