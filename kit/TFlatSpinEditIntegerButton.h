#pragma once
// One of the spin field's two buttons: a QAbstractButton that repeats while held (after 400 ms,
// then every 100 ms) and takes no focus. The field draws the button column in one pass, because
// the antialiased lines between the buttons and the field fall across their edges; each button
// draws that same pass clipped to itself, so that it repaints alone when it goes down or up.

#include <QAbstractButton>

class TFlatSpinEditInteger;

class TFlatSpinEditIntegerButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TFlatSpinEditIntegerButton(TFlatSpinEditInteger *field);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TFlatSpinEditInteger *m_field;
};
