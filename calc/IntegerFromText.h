#pragma once
// The run-time library's text-to-integer conversion, the one rule by which the windows read
// their number fields and the batch command reads its rows.

#include "calc/ConvertError.h"

#include <cstdint>
#include <string_view>

// A decimal whole number: ASCII digits with an optional leading sign, nothing else (no blanks,
// no hexadecimal), within the 32-bit range. Anything else throws ConvertError naming the text.
std::int32_t integerFromText(std::string_view text);
