#pragma once
// An edit mask of the form "!99/99/0000;1;_": the picture of the text (0 a required digit, 9 an
// optional digit, / the locale's date separator, \ quotes the next character, any other
// character a literal) and the character that shows an empty place. Literals always stay in the
// text (the masks here all say so). Every operation is a pure function on the field's text, which
// always has one character per place: blanks stand for empty places, literals stay in theirs.

#include <QChar>
#include <QString>
#include <QVector>

class EditMask {
public:
    // `dateSeparator` replaces each unquoted "/" of the picture.
    EditMask(const QString &mask, QChar dateSeparator);

    // The separator between the first two fields of a date format, "/" when it has none.
    static QChar dateSeparator(const QString &dateFormat);

    qsizetype length() const { return m_places.size(); }
    QChar blankChar() const { return m_blank; }
    bool isLiteral(qsizetype pos) const;
    bool isRequired(qsizetype pos) const;

    // The text with every place empty: "  /  /    ".
    QString emptyText() const;
    // Any text written into the places one character after the other: a literal place keeps its
    // literal (consuming the text's character when it is that literal), a digit place takes a
    // digit and is left empty for anything else; missing characters leave places empty, extra
    // ones are dropped.
    QString fit(const QString &text) const;
    // The text as the field shows it: empty digit places drawn with the blank character.
    QString toDisplay(const QString &text) const;
    // The first required place left empty, or -1 when the text is complete.
    qsizetype firstMissing(const QString &text) const;

    // The first digit place at or after `pos`, or -1.
    qsizetype nextEditable(qsizetype pos) const;

    struct Edit {
        QString text;
        qsizetype cursor = 0;
        bool accepted = false;
        // The cursor went on past the literals after the digit just typed.
        bool stepped = false;
    };
    // A character typed at `cursor` over the selection [selStart, selEnd).
    // A digit empties the selection and goes into the first digit place from its start, and the
    // cursor moves past it and the literals after it.
    // A literal (the date separator) empties the selection, then ends the part it is typed in:
    // the digit places from the cursor to the next literal are emptied and the cursor moves to
    // the first place of the next part, so "1/8/1972" reads as day 1 and month 8. Typed just
    // after the cursor `stepped` over that very literal, it is the one the user sees already
    // passed and changes nothing. Where the next literal differs, or none follows, it is
    // refused.
    // Anything else is refused and changes nothing.
    Edit type(const QString &text, qsizetype cursor, qsizetype selStart, qsizetype selEnd, QChar c,
              bool stepped = false) const;
    // Empties the digit places of [from, to); the cursor goes to `from`.
    Edit erase(const QString &text, qsizetype from, qsizetype to) const;
    // Empties the digit place before `cursor` and moves the cursor onto it.
    Edit backspace(const QString &text, qsizetype cursor) const;
    // The selection emptied, then each digit of `pasted` typed in turn from its start; other
    // characters are skipped, and the first digit that finds no place ends the paste.
    Edit paste(const QString &text, qsizetype selStart, qsizetype selEnd,
               const QString &pasted) const;

private:
    enum class Kind { Literal, Required, Optional };
    struct Place {
        Kind kind;
        QChar literal;
    };
    QString normalized(const QString &text) const;
    qsizetype skipLiterals(qsizetype pos) const;

    QVector<Place> m_places;
    QChar m_blank = u'_';
};
