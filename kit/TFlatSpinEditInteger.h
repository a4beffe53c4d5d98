#pragma once
// TFlatSpinEditInteger: a flat integer field with a column of two buttons, up ("UpButton") above
// down ("DownButton"), at its right edge (SpinButton). The buttons step the value
// by one within the limits: once on a release over the pressed button, and while held over it
// again after 400 ms and then every 100 ms. With the focus in the field, Up and Down step by one
// and Page Up and Page Down by ten, within the same limits. Typing is refused with a beep
// (Backspace included), paste and cut do nothing, but the Delete key and the edit menu's Delete
// still delete, so digits can be removed. Leaving the field puts a number outside the limits back
// to the nearest limit; an empty text stays empty.

#include "kit/TFlatEdit.h"

class QPainter;
class SpinButton;

class TFlatSpinEditInteger : public TFlatEdit {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue)
public:
    enum class Button { None, Up, Down };

    explicit TFlatSpinEditInteger(QWidget *parent = nullptr);

    int minValue() const { return m_minValue; }
    void setMinValue(int value) { m_minValue = value; }
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value) { m_maxValue = value; }
    // The number the text shows; the lower limit when the text is not a whole number.
    int value() const;
    // Clamped to the limits, written as a plain decimal number.
    void setValue(int value);

    // The buttons' places in a field of the given size.
    static QRect buttonRect(const QSize &field, Button button);

    // The button column as the field shows it, each button drawn down while it is down.
    void paintButtons(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    void editPaste(const QString &text) override;
    void editCut() override;
    // Its edit menu greys undo, redo, cut and paste: only deleting changes the text here.
    bool acceptsTyping() const override { return false; }

private:
    // The step a key asks for, 0 for any other key.
    static int keyStep(const QKeyEvent *event);
    void step(int delta);
    // Tells assistive technologies that the value they read may have changed.
    void reportValue();

    int m_minValue = 0;
    int m_maxValue = 100;
    SpinButton *m_up;
    SpinButton *m_down;
};
