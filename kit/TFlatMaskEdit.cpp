/*
 * Runs the editing of a masked field through EditMask: the handlers for keys, paste, cut and
 * delete ask m_mask for a new text and cursor, and apply() writes them to the line edit or beeps.
 * With an empty mask they hand over to TFlatEdit. m_textOnEnter, m_changed and m_entered describe
 * one stay in the field, from focusInEvent() to focusOutEvent(), which queues refuseExit() when a
 * changed text has a fault.
 */
#include "kit/TFlatMaskEdit.h"

#include "kit/TApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>

MaskError::MaskError(const QString &fault)
    : std::runtime_error(
          (fault + QStringLiteral(". Utiliser Echap pour abandonner les modifications"))
              .toStdString())
{
}

TFlatMaskEdit::TFlatMaskEdit(QWidget *parent) : TFlatEdit(parent), m_mask(QString(), QChar(u'/'))
{
    // A composed text would reach QLineEdit without passing the mask, so input methods are off
    // here.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The window's activation and a click into the field of an inactive window come in either
    // order, so the focus event's reason cannot tell an entry from a return; the focus moving
    // to another control of this window can, whenever it is seen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != this && now->window() == window())
            m_entered = false;
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        // Any other caret move ends the step. apply() records m_steppedTo after placing the
        // cursor, so its own moves do not clear it.
        if (now != m_steppedTo)
            m_steppedTo = -1;
    });
}

void TFlatMaskEdit::setEditMask(const QString &mask)
{
    m_maskSource = mask;
    m_mask =
        EditMask(mask, EditMask::dateSeparator(QLocale::system().dateFormat(QLocale::ShortFormat)));
    // The limit changes before the text does: under a shorter mask's limit the new display text
    // would be cut.
    setMaxLength(m_mask.length() > 0 ? int(m_mask.length()) : 32767);
    setText(QString());
}

QString TFlatMaskEdit::text() const
{
    if (m_mask.length() == 0)
        return QLineEdit::text();
    QString t = QLineEdit::text();
    // With _ as the blank character, a shown 12/__ reads as 12/ and two spaces. A literal keeps
    // its character even if it equals the blank one.
    for (qsizetype pos = 0; pos < t.size() && pos < m_mask.length(); ++pos)
        if (!m_mask.isLiteral(pos) && t.at(pos) == m_mask.blankChar())
            t[pos] = u' ';
    return t;
}

void TFlatMaskEdit::setText(const QString &text)
{
    // A text set by the program counts as unchanged, so validateEdit() lets it pass even with
    // places missing.
    m_changed = false;
    QLineEdit::setText(m_mask.length() == 0 ? text : m_mask.toDisplay(m_mask.fit(text)));
}

std::pair<int, int> TFlatMaskEdit::selectionOr(int places) const
{
    if (hasSelectedText())
        return {selectionStart(), selectionEnd()};
    return {cursorPosition(), cursorPosition() + places};
}

void TFlatMaskEdit::apply(const EditMask::Edit &edit)
{
    if (!edit.accepted) {
        QApplication::beep();
        return;
    }
    // Compared before the write below. Once set, m_changed stays set even if the user types the
    // old text back.
    if (edit.text != text())
        m_changed = true;
    QLineEdit::setText(m_mask.toDisplay(edit.text));
    setCursorPosition(int(edit.cursor));
    m_steppedTo = edit.stepped ? edit.cursor : -1;
}

FieldFault TFlatMaskEdit::fault() const
{
    // The field's own check sees only texts that miss no required place. Callers take a negative
    // position as no fault.
    const qsizetype missing = m_mask.firstMissing(text());
    if (missing >= 0)
        return {QString(), missing};
    return m_check ? m_check(text()) : FieldFault();
}

void TFlatMaskEdit::validateEdit()
{
    if (m_mask.length() == 0 || !m_changed)
        return;
    const FieldFault f = fault();
    if (f.position < 0)
        return;
    QApplication::beep();
    setCursorPosition(int(f.position));
    throw f.message.isEmpty() ? MaskError() : MaskError(f.message);
}

void TFlatMaskEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_mask.length() == 0) {
        TFlatEdit::keyPressEvent(event);
        return;
    }
    if (isNavigationKey(event)) {
        TFlatEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        QLineEdit::setText(m_mask.toDisplay(m_textOnEnter));
        m_changed = false;
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // validateEdit() throws, and an exception must not travel through Qt's event loop; guard()
        // takes it to the error display.
        application()->guard([this] { validateEdit(); });
        return;
    }
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        editPaste(QGuiApplication::clipboard()->text());
    } else if (event->matches(QKeySequence::Cut)) {
        editCut();
    } else if (event->matches(QKeySequence::Delete)) {
        editDelete();
    } else if (key == Qt::Key_Backspace) {
        apply(hasSelectedText() ? m_mask.erase(text(), selectionStart(), selectionEnd())
                                : m_mask.backspace(text(), cursorPosition()));
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (const QChar c : event->text()) {
            const auto [start, end] = selectionOr(0);
            // After 12 is typed under a mask 99/99 the cursor has stepped from 2 to 3; a / typed
            // there is the one already passed.
            const bool stepped = !hasSelectedText() && cursorPosition() == m_steppedTo;
            apply(m_mask.type(text(), cursorPosition(), start, end, c, stepped));
        }
    } else if (!event->text().isEmpty() || event->modifiers() & Qt::ControlModifier) {
        // Undo, redo and the word and line deletions would edit around the mask.
        event->accept();
    } else {
        event->ignore();
    }
}

void TFlatMaskEdit::editPaste(const QString &pasted)
{
    if (m_mask.length() == 0) {
        TFlatEdit::editPaste(pasted);
        return;
    }
    const auto [start, end] = selectionOr(0);
    apply(m_mask.paste(text(), start, end, pasted));
}

void TFlatMaskEdit::editCut()
{
    if (m_mask.length() == 0 || !hasSelectedText()) {
        TFlatEdit::editCut();
        return;
    }
    // Copied first, since apply() drops the selection.
    copy();
    apply(m_mask.erase(text(), selectionStart(), selectionEnd()));
}

void TFlatMaskEdit::editDelete()
{
    if (m_mask.length() == 0) {
        TFlatEdit::editDelete();
        return;
    }
    const auto [start, end] = selectionOr(1);
    apply(m_mask.erase(text(), start, end));
}

void TFlatMaskEdit::inputMethodEvent(QInputMethodEvent *event) { event->ignore(); }

void TFlatMaskEdit::focusInEvent(QFocusEvent *event)
{
    if (!m_entered) {
        // Taken only on a real entry: after a menu closes, Escape must still lead back to the
        // earlier text.
        m_textOnEnter = text();
        m_changed = false;
    }
    m_entered = true;
    TFlatEdit::focusInEvent(event);
}

void TFlatMaskEdit::focusOutEvent(QFocusEvent *event)
{
    TFlatEdit::focusOutEvent(event);
    if (m_mask.length() == 0 || !m_changed || !movesBetweenControls(event->reason()) ||
        fault().position < 0)
        return;
    // The focus cannot be taken back while it is being handed over: do it right after.
    QMetaObject::invokeMethod(this, &TFlatMaskEdit::refuseExit, Qt::QueuedConnection);
}

// The focusChanged handler has cleared m_entered by now. If it stayed false, focusInEvent() would
// take the faulty text as m_textOnEnter and clear m_changed, and validateEdit() would find nothing
// to refuse.
void TFlatMaskEdit::refuseExit()
{
    // Taken back, the focus goes on with the same entry, whenever the window lets it in.
    m_entered = true;
    setFocus(Qt::OtherFocusReason);
    application()->guard([this] { validateEdit(); });
}
