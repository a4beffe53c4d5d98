#pragma once
// The message boxes: the confirmation box ("Confirmation", question icon, "Oui" (default,
// Enter) and "Non" (Escape); closing the box counts as no), and the placing that every box
// shares, centred on the screen.

#include <QString>

class QMessageBox;
class QWidget;

// True when the answer is "Oui".
bool messageDlgConfirmation(const QString &text, QWidget *parent = nullptr);

// Makes the box show centred on the screen of the window it belongs to (its parent's, else the
// primary screen), not over that window as Qt would place it: under a window manager Qt may have
// lost a borderless window's place (it takes it for 0,0), and the box would land near the top
// left corner. Call before the box is shown.
void centreOnScreen(QMessageBox &box);
