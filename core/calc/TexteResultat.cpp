#include "TexteResultat.h"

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
    // sixteenth reads 5: that may itself be rounded up from below the half, so the exact
    // expansion decides.
    std::array<char, kChiffresExacts + 2> d;
    int exposant = 0;
    chiffres(valeur, kChiffres, d.data(), exposant);
    if (d[kChiffres] == '5')
        chiffres(valeur, kChiffresExacts, d.data(), exposant);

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
