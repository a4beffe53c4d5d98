#pragma once
// The flat controls of the windows: TFlatEdit (a one-line edit drawn flat with a one-pixel border
// in its border colour), TFlatMaskEdit (the same under an edit mask) and TFlatSpinEditInteger
// (an integer field with up and down buttons that refuses typing).
//
// All three keep their text editing in one place: the keys, the middle-button paste and the
// standard edit menu go through the same protected operations (editPaste, editCut,
// editDelete), which the masked and spin fields narrow. Drops of text from elsewhere are
// refused, so nothing reaches the text around those operations. A pasted text and an input
// method's commit come in on one line: their control characters and line breaks become blanks. A
// field with automatic drag takes no focus from a left press: the press starts a drag that nothing
// here accepts, which shows the no-drop pointer until the button is released.
// A read-only field never hides part of its text: a text wider than the field is drawn whole, in
// the same face at the largest whole pixel size that fits (FittedText's rule, as the printed
// sheet writes its values). A field that loses the focus to another control shows its text
// from the start.

#include <QColor>
#include <QLineEdit>

class QMenu;

// A flat one-line edit field with optional upper case, arrow pointer and automatic drag.
class TFlatEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool upperCase READ upperCase WRITE setUpperCase)
    Q_PROPERTY(bool arrowCursor READ arrowCursor WRITE setArrowCursor)
    Q_PROPERTY(bool autoDrag READ autoDrag WRITE setAutoDrag)
public:
    explicit TFlatEdit(QWidget *parent = nullptr);
    // The font of every field.
    static QFont fieldFont();

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    // The field's ground.
    QColor color() const;
    void setColor(const QColor &color);
    QColor fontColor() const;
    void setFontColor(const QColor &color);
    // Letters typed, composed or pasted go in as capitals.
    bool upperCase() const { return m_upperCase; }
    void setUpperCase(bool upperCase) { m_upperCase = upperCase; }
    bool arrowCursor() const { return m_arrowCursor; }
    void setArrowCursor(bool arrow);
    bool autoDrag() const { return m_autoDrag; }
    void setAutoDrag(bool autoDrag) { m_autoDrag = autoDrag; }

protected:
    // Keys that only move the caret, select or copy: every field lets them through.
    static bool isNavigationKey(const QKeyEvent *event);

    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Dead keys and input methods deliver their letters here rather than as key presses.
    void inputMethodEvent(QInputMethodEvent *event) override;

    // Whether the keyboard may change the text: the edit menu offers undo, redo, cut and paste
    // only then.
    virtual bool acceptsTyping() const { return !isReadOnly(); }
    virtual void editPaste(const QString &text);
    virtual void editCut();
    virtual void editDelete();
    // Whether a focus change for this reason moves between the window's own controls: a menu
    // or a modal box coming up takes the focus only for a while, which is no exit or entry.
    static bool movesBetweenControls(Qt::FocusReason reason);

private:
    // Where QLineEdit lays out its one line of text.
    QRect textArea() const;
    // Draws the text whole at a smaller size when QLineEdit would show only a part of it;
    // false, drawing nothing, when the text fits.
    bool paintFitted();
    // The system's edit menu (undo, redo, cut, copy, paste, delete, select all) in the
    // application's language, wired to this field's own editing operations.
    QMenu *createEditMenu();
    void startDrag();

    QColor m_borderColor;
    bool m_upperCase = false;
    bool m_arrowCursor = false;
    bool m_autoDrag = false;
};
