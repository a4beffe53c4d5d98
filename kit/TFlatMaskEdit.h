#pragma once
// TFlatMaskEdit: a flat edit under an edit mask (see EditMask). It shows empty places with the
// mask's blank character; its text() gives them as blanks and setText() writes any text through
// the mask. Only digits go into digit places. Leaving the field after the user changed it, or
// Enter, checks that every required place is filled, then the field's own check if it has one
// (a date that must exist, say): on a fault the field beeps, keeps the focus with the caret where
// the fault lies and raises MaskError, naming the fault, through the application's error
// display. Escape puts back the text the field had when it got the focus:
// the focus moving to it from another control of its window, whether the window was active then
// or the click that moved it also activated the window. A menu or a box coming up and going, or
// another window active for a while, leaves the field's focus, and that text, as they were.

#include "core/EditMask.h"
#include "core/FieldFault.h"
#include "kit/TFlatEdit.h"

#include <QLocale>

#include <functional>
#include <stdexcept>
#include <utility>

// The mask check's failure, with the toolkit's French message (UTF-8): by default a missing
// digit, or the fault a field's own check names, followed by the way out.
class MaskError : public std::runtime_error {
public:
    explicit MaskError(const QString &fault = QStringLiteral("Valeur d'entrée incorrecte"));
};

class TFlatMaskEdit : public TFlatEdit {
    Q_OBJECT
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit TFlatMaskEdit(QWidget *parent = nullptr);

    // The mask's "/" stands for the date separator of the system's locale.
    QString editMask() const { return m_maskSource; }
    void setEditMask(const QString &mask);

    // These hide QLineEdit's own, which hold what the field shows (displayText()).
    QString text() const;
    void setText(const QString &text);

    // A check of a text that fills the mask, run after the mask's own.
    using Check = std::function<FieldFault(const QString &text)>;
    void setCheck(Check check) { m_check = std::move(check); }

    // The check run on leaving the field, also for a command that reads the field while it
    // still has the focus: throws MaskError, after beeping and taking the caret to the fault,
    // when the user changed the text and it misses a digit or fails the field's check.
    void validateEdit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    void editPaste(const QString &text) override;
    void editCut() override;
    void editDelete() override;

private:
    // What is wrong with the text: a missing digit first, then the field's own check.
    FieldFault fault() const;
    // The selection, or the `places` characters from the cursor when nothing is selected.
    std::pair<int, int> selectionOr(int places) const;
    void apply(const EditMask::Edit &edit);
    void refuseExit();

    QString m_maskSource;
    EditMask m_mask;
    Check m_check;
    QString m_textOnEnter;
    bool m_changed = false;
    // Whether the field holds its window's focus since m_textOnEnter was taken.
    bool m_entered = false;
    // Where typing a digit left the cursor after stepping over literals, or -1: a separator
    // typed there is the one just stepped over.
    qsizetype m_steppedTo = -1;
};
