/*
 * Turns decimal text into a 32-bit integer in one pass, the sign first and then the digits, and
 * throws ConvertError at the first thing that does not fit.
 */
#include "calc/IntegerFromText.h"

#include <limits>

std::int32_t integerFromText(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text and a lone sign both end here.
    if (i == text.size())
        throw ConvertError(text);
    // Accumulated as a magnitude that may reach 2^31, the size of the most negative int.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            throw ConvertError(text);
        // Checked after each digit, so the 64-bit magnitude stays below 2.2 x 10^10 and cannot
        // overflow.
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            throw ConvertError(text);
    }
    return std::int32_t(negative ? -magnitude : magnitude);
}
