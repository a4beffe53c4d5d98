#include "TexteResultat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

std::string &separateur()
{
    static std::string s = ",";
    return s;
}

constexpr int kChiffres = 15;

// A double's exact value has at most 767 significant digits; enough room to print it whole.
constexpr int kChiffresExacts = 770;

// The significant digits of |v| (at least kChiffres + 1 of them) and the decimal exponent of
// the first: |v| = d0.d1d2... x 10^exposant. Returns the number of digits written.
int chiffres(double v, int precision, char *out, int &exposant)
{
    std::array<char, kChiffresExacts + 16> buf;
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                           std::chars_format::scientific, precision);
    int n = 0;
    const char *p = buf.data();
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            out[n++] = *p;
    if (p != r.ptr && *(p + 1) == '+')
        ++p;
    std::from_chars(p + 1, r.ptr, exposant);
    return n;
}

} // namespace

void DefinirSeparateurDecimal(std::string s) { separateur() = std::move(s); }

std::string TexteResultat(double valeur)
{
    if (std::isnan(valeur))
        return "NAN";
    if (std::isinf(valeur))
        return valeur < 0 ? "-INF" : "INF";
    if (valeur == 0)
        return "0";

    // Sixteen correctly rounded digits decide the rounding at the fifteenth, except when the
    // sixteenth reads 5: the exact value may be on or above the half, or just below it (a 4
    // followed by nines, rounded up). More digits of it settle that as soon as the sixteenth
    // reads 4 (below), or a digit after the 5 is not zero (above: a carry would have left only
    // zeros). Only a value within a few units of the 17th digit of the half needs more than one
    // more try, and only an exact tie its whole expansion.
    std::array<char, kChiffresExacts + 2> d;
    int exposant = 0;
    chiffres(valeur, kChiffres, d.data(), exposant);
    for (int precision = kChiffres + 2; d[kChiffres] == '5';
         precision = std::min(2 * precision, kChiffresExacts)) {
        const int n = chiffres(valeur, precision, d.data(), exposant);
        if (d[kChiffres] == '4' || precision == kChiffresExacts ||
            std::any_of(d.data() + kChiffres + 1, d.data() + n, [](char c) { return c != '0'; }))
            break;
    }

    bool retenue = d[kChiffres] >= '5';
    for (int i = kChiffres - 1; retenue && i >= 0; --i) {
        if (d[i] == '9') {
            d[i] = '0';
        } else {
            ++d[i];
            retenue = false;
        }
    }
    int n = kChiffres;
    if (retenue) { // 9.99...9 rounded up to 10.0...0
        d[0] = '1';
        for (int i = 1; i < kChiffres; ++i)
            d[i] = '0';
        ++exposant;
    }
    while (n > 1 && d[n - 1] == '0')
        --n;

    std::string texte;
    if (valeur < 0)
        texte += '-';
    if (exposant >= 0) {
        for (int i = 0; i <= exposant; ++i)
            texte += i < n ? d[i] : '0';
        if (n > exposant + 1) {
            texte += separateur();
            texte.append(d.data() + exposant + 1, d.data() + n);
        }
    } else {
        texte += '0';
        texte += separateur();
        texte.append(static_cast<std::size_t>(-exposant - 1), '0');
        texte.append(d.data(), d.data() + n);
    }
    return texte;
}
