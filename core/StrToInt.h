#pragma once
// The run-time library's text-to-integer conversion, as the windows read their number fields.

#include "calc/IntegerFromText.h"

#include <QString>

// integerFromText on the field's text: the same digits and the same message as the batch command.
int StrToInt(const QString &text);
