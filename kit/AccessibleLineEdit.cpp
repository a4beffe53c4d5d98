/*
 * Answers a screen reader's questions about a line edit by asking the widget each time, keeping no
 * copy of its text. spokenText() decides what is read, and the length and the upper bound of
 * reported cursor and selection offsets follow from it. Requests to move the cursor or select go
 * straight to the widget.
 */
#include "kit/AccessibleLineEdit.h"

#include "kit/TFlatMaskEdit.h"

#include <QLineEdit>

#include <algorithm>

AccessibleLineEdit::AccessibleLineEdit(QLineEdit *field, QAccessible::Role role)
    : QAccessibleWidget(field, role)
{
}

QLineEdit *AccessibleLineEdit::lineEdit() const { return static_cast<QLineEdit *>(widget()); }

QString AccessibleLineEdit::spokenText() const
{
    // One digit anywhere decides for a masked field: without it the spoken text is empty and
    // characterCount() is 0, though the widget's own text may not be.
    if (auto *masked = qobject_cast<const TFlatMaskEdit *>(lineEdit())) {
        const QString text = masked->text();
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })
                   ? text
                   : QString();
    }
    return lineEdit()->text();
}

void *AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void *: the text interface is a second base, so
    // its address differs from the object's.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleLineEdit::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return spokenText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    if (lineEdit()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    return s;
}

void AccessibleLineEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = std::min(lineEdit()->selectionStart(), characterCount());
    *endOffset = std::min(lineEdit()->selectionEnd(), characterCount());
}

int AccessibleLineEdit::selectionCount() const
{
    // A selection in a masked field without digits counts as none, since nothing of it is spoken.
    return lineEdit()->hasSelectedText() && characterCount() > 0 ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, so offsets 2 and 5 select three characters from 2.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const
{
    return std::min(lineEdit()->cursorPosition(), characterCount());
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    const QString text = spokenText();
    // A negative or too large end means the end of the text. It is settled first because it bounds
    // the start: for "12,5", offsets 2 and -1 give ",5".
    if (endOffset < 0 || endOffset > text.size())
        endOffset = int(text.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return text.mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const { return int(spokenText().size()); }

QRect AccessibleLineEdit::characterRect(int) const { return QRect(); }

int AccessibleLineEdit::offsetAtPoint(const QPoint &point) const
{
    return std::min(lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point)),
                    characterCount());
}

void AccessibleLineEdit::scrollToSubstring(int, int) {}

QString AccessibleLineEdit::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
