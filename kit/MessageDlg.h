#pragma once
// The confirmation box: "Confirmation", question icon, "Oui" (default, Enter) and "Non"
// (Escape); closing the box counts as no.

#include "TModalResult.h"

#include <QString>

class QWidget;

TModalResult MessageDlgConfirmation(const QString &text, QWidget *parent = nullptr);
