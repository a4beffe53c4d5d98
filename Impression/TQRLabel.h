#pragma once
// TQRLabel: a text item of a printed page. An opaque label fills its box with its colour, then
// writes its text - its caption, or when it names a field the snapshot's text of that field
// (see fieldText) - as plain text: broken at blanks to the box's width (a word wider than the
// box between characters), and only the lines that fit wholly in the box's height. Control
// characters other than line breaks are written as blanks.
// Nothing it writes leaves its box. The font's point size is its size on paper.

#include "TQRPrintable.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

class TQRLabel : public TQRPrintable {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString field READ field WRITE setField)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
public:
    explicit TQRLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    // One of nom, prenom, naissance, examen, imc, boyd, dubois, gehan, haycock, mosteller;
    // empty for a label that prints its caption.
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

    void print(QPainter &painter, const PrintSnapshot &snapshot) const override;

private:
    QString m_caption;
    QString m_field;
    QColor m_color = Qt::white;
    QColor m_fontColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_transparent = false;
    bool m_wordWrap = true;
};
