// The grid of grid_driver.cpp computed a second way, sharing no code with the computing core:
// each step of the formulas written out on MPFR at 64 bits, rounded to nearest (every power
// takes its own logarithm), each result rounded to a double, and the result text made from the
// double's exact value as a GMP rational, rounded half up to 15 significant digits.

#include <gmp.h>
#include <mpfr.h>

#include <cstdio>
#include <string>

namespace {

// A 64-bit-mantissa number; each operation below rounds to nearest.
struct X {
    mpfr_t v;
    X() { mpfr_init2(v, 64); }
    X(const X &) = delete;
    ~X() { mpfr_clear(v); }
};

void constante(X &x, const char *decimal) { mpfr_set_str(x.v, decimal, 10, MPFR_RNDN); }

// r = b^e as exp(e * ln b).
void puissance(X &r, const X &b, const X &e)
{
    X l;
    mpfr_log(l.v, b.v, MPFR_RNDN);
    mpfr_mul(l.v, l.v, e.v, MPFR_RNDN);
    mpfr_exp(r.v, l.v, MPFR_RNDN);
}

// The exact value of the positive double `d`, rounded half up to 15 significant digits, in
// plain notation with a decimal comma and no trailing fraction zero.
std::string texte(double d)
{
    mpq_t q, p, demi;
    mpq_inits(q, p, demi, nullptr);
    mpz_t n, dix;
    mpz_inits(n, dix, nullptr);
    mpq_set_d(q, d);
    mpq_set_ui(demi, 1, 2);
    // 10^exposant <= d < 10^(exposant + 1)
    int exposant = 0;
    auto puissanceDeDix = [&](int k) { // p = 10^k
        mpz_ui_pow_ui(dix, 10, static_cast<unsigned long>(k < 0 ? -k : k));
        mpq_set_z(p, dix);
        if (k < 0)
            mpq_inv(p, p);
    };
    for (;;) {
        puissanceDeDix(exposant + 1);
        if (mpq_cmp(q, p) >= 0) {
            ++exposant;
            continue;
        }
        puissanceDeDix(exposant);
        if (mpq_cmp(q, p) < 0) {
            --exposant;
            continue;
        }
        break;
    }
    // n = floor(d * 10^(14 - exposant) + 1/2)
    puissanceDeDix(14 - exposant);
    mpq_mul(p, q, p);
    mpq_add(p, p, demi);
    mpz_fdiv_q(n, mpq_numref(p), mpq_denref(p));
    std::string chiffres(static_cast<std::size_t>(mpz_sizeinbase(n, 10)) + 1, '\0');
    mpz_get_str(chiffres.data(), 10, n);
    chiffres.resize(chiffres.find('\0'));
    if (chiffres.size() == 16) { // rounded up to 10^15
        chiffres.pop_back();
        ++exposant;
    }
    mpq_clears(q, p, demi, nullptr);
    mpz_clears(n, dix, nullptr);

    // Plain notation: the integer part (at least a 0), then the fraction, leading zeros first.
    const std::size_t avant = exposant >= 0 ? static_cast<std::size_t>(exposant) + 1 : 0;
    const std::string entier = avant > 0 ? chiffres.substr(0, avant) : std::string(1, '0');
    std::string fraction =
        avant > 0 ? chiffres.substr(avant)
                  : std::string(static_cast<std::size_t>(-exposant - 1), '0') + chiffres;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? entier : entier + ',' + fraction;
}

} // namespace

int main()
{
    X k10000, k100, k3600, boydF, boydH, boydA, boydB, duboisF, duboisH, duboisW, gehanF, gehanH,
        gehanW, haycockF, haycockH, haycockW, demi;
    mpfr_set_ui(k10000.v, 10000, MPFR_RNDN);
    mpfr_set_ui(k100.v, 100, MPFR_RNDN);
    mpfr_set_ui(k3600.v, 3600, MPFR_RNDN);
    constante(boydF, "0.0003207");
    constante(boydH, "0.3");
    constante(boydA, "0.7285");
    constante(boydB, "0.0188");
    constante(duboisF, "0.20247");
    constante(duboisH, "0.725");
    constante(duboisW, "0.425");
    constante(gehanF, "0.0235");
    constante(gehanH, "0.42246");
    constante(gehanW, "0.51456");
    constante(haycockF, "0.024265");
    constante(haycockH, "0.3964");
    constante(haycockW, "0.5378");
    constante(demi, "0.5");

    X h, w, a, b, t, r;
    for (long taille = 0; taille <= 250; ++taille)
        for (long poids = 0; poids <= 200; ++poids) {
            std::printf("%ld;%ld", taille, poids);
            if (taille == 0 && poids == 0) {
                std::puts(";Opération en virgule flottante incorrecte");
                continue;
            }
            if (taille == 0 || poids == 0) {
                std::puts(";Division par zéro en virgule flottante");
                continue;
            }
            mpfr_set_si(h.v, taille, MPFR_RNDN);
            mpfr_set_si(w.v, poids, MPFR_RNDN);
            double resultat[6];

            mpfr_set_si(a.v, taille * taille, MPFR_RNDN);
            mpfr_div(a.v, a.v, k10000.v, MPFR_RNDN);
            mpfr_div(r.v, w.v, a.v, MPFR_RNDN);
            resultat[0] = mpfr_get_d(r.v, MPFR_RNDN);

            mpfr_set_si(a.v, poids * 1000, MPFR_RNDN); // G
            mpfr_log10(b.v, a.v, MPFR_RNDN);
            mpfr_mul(b.v, b.v, boydB.v, MPFR_RNDN);
            mpfr_sub(b.v, boydA.v, b.v, MPFR_RNDN); // e
            puissance(t, a, b);
            mpfr_mul(t.v, t.v, boydF.v, MPFR_RNDN);
            puissance(r, h, boydH);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            resultat[1] = mpfr_get_d(r.v, MPFR_RNDN);

            mpfr_div(a.v, h.v, k100.v, MPFR_RNDN);
            puissance(t, a, duboisH);
            mpfr_mul(t.v, t.v, duboisF.v, MPFR_RNDN);
            puissance(r, w, duboisW);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            resultat[2] = mpfr_get_d(r.v, MPFR_RNDN);

            puissance(t, h, gehanH);
            mpfr_mul(t.v, t.v, gehanF.v, MPFR_RNDN);
            puissance(r, w, gehanW);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            resultat[3] = mpfr_get_d(r.v, MPFR_RNDN);

            puissance(t, h, haycockH);
            mpfr_mul(t.v, t.v, haycockF.v, MPFR_RNDN);
            puissance(r, w, haycockW);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            resultat[4] = mpfr_get_d(r.v, MPFR_RNDN);

            mpfr_set_si(a.v, taille * poids, MPFR_RNDN);
            mpfr_div(a.v, a.v, k3600.v, MPFR_RNDN);
            puissance(r, a, demi);
            resultat[5] = mpfr_get_d(r.v, MPFR_RNDN);

            for (const double v : resultat)
                std::printf(";%s", texte(v).c_str());
            std::putchar('\n');
        }
    mpfr_free_cache();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
