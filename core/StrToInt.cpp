#include "core/StrToInt.h"

// Any character outside ASCII becomes bytes from 0x80 up in UTF-8, which no digit or sign
// matches, so the rule on the UTF-8 text is the rule on the field's text, and the message names
// the text as the field shows it.
int StrToInt(const QString &text) { return integerFromText(text.toStdString()); }
