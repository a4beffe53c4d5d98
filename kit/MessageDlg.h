#pragma once
// The confirmation box: "Confirmation", question icon, "Oui" (default, Enter) and "Non"
// (Escape); closing the box counts as no.

#include <QString>

class QWidget;

// True when the answer is "Oui".
bool MessageDlgConfirmation(const QString &text, QWidget *parent = nullptr);
