#include "calc/TexteResultat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int kDigits = 15;

// A double's exact value has at most 767 significant digits; enough room to print it whole.
constexpr int kExactDigits = 770;

// The significant digits of |v| (at least kDigits + 1 of them) and the decimal exponent of
// the first: |v| = d0.d1d2... x 10^exponent. Returns the number of digits written.
int digits(double v, int precision, char *out, int &exponent)
{
    std::array<char, kExactDigits + 16> buf;
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                           std::chars_format::scientific, precision);
    int n = 0;
    const char *p = buf.data();
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            out[n++] = *p;
    if (p != r.ptr && *(p + 1) == '+')
        ++p;
    std::from_chars(p + 1, r.ptr, exponent);
    return n;
}

} // namespace

std::string TexteResultat(double value, std::string_view separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // Sixteen correctly rounded digits decide the rounding at the fifteenth, except when the
    // sixteenth reads 5: the exact value may be on or above the half, or just below it (a 4
    // followed by nines, rounded up). More digits of it settle that as soon as the sixteenth
    // reads 4 (below), or a digit after the 5 is not zero (above: a carry would have left only
    // zeros). Only a value within a few units of the 17th digit of the half needs more than one
    // more try, and only an exact tie its whole expansion.
    std::array<char, kExactDigits + 2> d;
    int exponent = 0;
    digits(value, kDigits, d.data(), exponent);
    for (int precision = kDigits + 2; d[kDigits] == '5';
         precision = std::min(2 * precision, kExactDigits)) {
        const int n = digits(value, precision, d.data(), exponent);
        if (d[kDigits] == '4' || precision == kExactDigits ||
            std::any_of(d.data() + kDigits + 1, d.data() + n, [](char c) { return c != '0'; }))
            break;
    }

    bool carry = d[kDigits] >= '5';
    for (int i = kDigits - 1; carry && i >= 0; --i) {
        if (d[i] == '9') {
            d[i] = '0';
        } else {
            ++d[i];
            carry = false;
        }
    }
    int n = kDigits;
    if (carry) { // 9.99...9 rounded up to 10.0...0
        d[0] = '1';
        for (int i = 1; i < kDigits; ++i)
            d[i] = '0';
        ++exponent;
    }
    while (n > 1 && d[n - 1] == '0')
        --n;

    std::string text;
    if (value < 0)
        text += '-';
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            text += i < n ? d[i] : '0';
        if (n > exponent + 1) {
            text += separator;
            text.append(d.data() + exponent + 1, d.data() + n);
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(d.data(), d.data() + n);
    }
    return text;
}
