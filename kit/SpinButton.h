#pragma once
// One of the spin field's two buttons: a QAbstractButton that repeats while held (after 400 ms,
// then every 100 ms) and takes no focus. The field draws the button column in one pass, because
// the antialiased lines between the buttons and the field fall across their edges; each button
// draws that same pass clipped to itself, so that it repaints alone when it goes down or up.
//
// QAbstractButton repeats until its release arrives; a release can be swallowed (a menu or a
// box that opens while the button is held gets it, or another program takes the pointer), and
// the value would then climb by itself. So the button lets go - without a step - as soon as it
// is no longer held: another button pressed, its window deactivated or blocked, and at each
// repeat when a menu or another window's modal box is up or the left button is up.

#include <QAbstractButton>

class TFlatSpinEditInteger;

class SpinButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpinButton(TFlatSpinEditInteger *field);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    bool stillHeld() const;
    void letGo();

    TFlatSpinEditInteger *m_field;
};
