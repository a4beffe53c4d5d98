#pragma once
// What assistive technologies see of a flat field: an editable text (read-only where the field
// is), whose text they read through the Text interface as one whole run. Qt 6.4's own interface
// answers the text attributes with empty runs, and Orca 43 then reads every value a second
// time, one character short; here the attributes are one run over the whole text. A masked
// field with no digit typed reads as empty, not as its mask's blanks and separators.

#include <QAccessibleWidget>

class QLineEdit;

class AccessibleLineEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit *field,
                                QAccessible::Role role = QAccessible::EditableText);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    QLineEdit *lineEdit() const;
    // The text as a screen reader reads it.
    QString spokenText() const;
};
