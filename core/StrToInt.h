#pragma once
// The run-time library's text-to-integer conversion, as the windows read their number fields.

#include <QString>

#include <stdexcept>

// A text that is not a whole number; the message is the run-time library's French one (UTF-8).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &text);
};

// A decimal whole number: ASCII digits with an optional leading sign, nothing else (no blanks,
// no hexadecimal), within the 32-bit range. Anything else throws EConvertError naming the text.
int StrToInt(const QString &text);
