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

void constant(X &x, const char *decimal) { mpfr_set_str(x.v, decimal, 10, MPFR_RNDN); }

// r = b^e as exp(e * ln b).
void power(X &r, const X &b, const X &e)
{
    X l;
    mpfr_log(l.v, b.v, MPFR_RNDN);
    mpfr_mul(l.v, l.v, e.v, MPFR_RNDN);
    mpfr_exp(r.v, l.v, MPFR_RNDN);
}

// The exact value of the positive double `d`, rounded half up to 15 significant digits, in
// plain notation with a decimal comma and no trailing fraction zero.
std::string text(double d)
{
    mpq_t q, p, half;
    mpq_inits(q, p, half, nullptr);
    mpz_t n, ten;
    mpz_inits(n, ten, nullptr);
    mpq_set_d(q, d);
    mpq_set_ui(half, 1, 2);
    // 10^exposant <= d < 10^(exposant + 1)
    int exponent = 0;
    auto powerOfTen = [&](int k) { // p = 10^k
        mpz_ui_pow_ui(ten, 10, static_cast<unsigned long>(k < 0 ? -k : k));
        mpq_set_z(p, ten);
        if (k < 0)
            mpq_inv(p, p);
    };
    for (;;) {
        powerOfTen(exponent + 1);
        if (mpq_cmp(q, p) >= 0) {
            ++exponent;
            continue;
        }
        powerOfTen(exponent);
        if (mpq_cmp(q, p) < 0) {
            --exponent;
            continue;
        }
        break;
    }
    // n = floor(d * 10^(14 - exposant) + 1/2)
    powerOfTen(14 - exponent);
    mpq_mul(p, q, p);
    mpq_add(p, p, half);
    mpz_fdiv_q(n, mpq_numref(p), mpq_denref(p));
    std::string digits(static_cast<std::size_t>(mpz_sizeinbase(n, 10)) + 1, '\0');
    mpz_get_str(digits.data(), 10, n);
    digits.resize(digits.find('\0'));
    if (digits.size() == 16) { // rounded up to 10^15
        digits.pop_back();
        ++exponent;
    }
    mpq_clears(q, p, half, nullptr);
    mpz_clears(n, ten, nullptr);

    // Plain notation: the integer part (at least a 0), then the fraction, leading zeros first.
    const std::size_t before = exponent >= 0 ? static_cast<std::size_t>(exponent) + 1 : 0;
    const std::string integer = before > 0 ? digits.substr(0, before) : std::string(1, '0');
    std::string fraction = before > 0
                               ? digits.substr(before)
                               : std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? integer : integer + ',' + fraction;
}

} // namespace

int main()
{
    X k10000, k100, k3600, boydF, boydH, boydA, boydB, duboisF, duboisH, duboisW, gehanF, gehanH,
        gehanW, haycockF, haycockH, haycockW, half;
    mpfr_set_ui(k10000.v, 10000, MPFR_RNDN);
    mpfr_set_ui(k100.v, 100, MPFR_RNDN);
    mpfr_set_ui(k3600.v, 3600, MPFR_RNDN);
    constant(boydF, "0.0003207");
    constant(boydH, "0.3");
    constant(boydA, "0.7285");
    constant(boydB, "0.0188");
    constant(duboisF, "0.20247");
    constant(duboisH, "0.725");
    constant(duboisW, "0.425");
    constant(gehanF, "0.0235");
    constant(gehanH, "0.42246");
    constant(gehanW, "0.51456");
    constant(haycockF, "0.024265");
    constant(haycockH, "0.3964");
    constant(haycockW, "0.5378");
    constant(half, "0.5");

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
            double result[6];

            mpfr_set_si(a.v, taille * taille, MPFR_RNDN);
            mpfr_div(a.v, a.v, k10000.v, MPFR_RNDN);
            mpfr_div(r.v, w.v, a.v, MPFR_RNDN);
            result[0] = mpfr_get_d(r.v, MPFR_RNDN);

            mpfr_set_si(a.v, poids * 1000, MPFR_RNDN); // G
            mpfr_log10(b.v, a.v, MPFR_RNDN);
            mpfr_mul(b.v, b.v, boydB.v, MPFR_RNDN);
            mpfr_sub(b.v, boydA.v, b.v, MPFR_RNDN); // e
            power(t, a, b);
            mpfr_mul(t.v, t.v, boydF.v, MPFR_RNDN);
            power(r, h, boydH);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            result[1] = mpfr_get_d(r.v, MPFR_RNDN);

            mpfr_div(a.v, h.v, k100.v, MPFR_RNDN);
            power(t, a, duboisH);
            mpfr_mul(t.v, t.v, duboisF.v, MPFR_RNDN);
            power(r, w, duboisW);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            result[2] = mpfr_get_d(r.v, MPFR_RNDN);

            power(t, h, gehanH);
            mpfr_mul(t.v, t.v, gehanF.v, MPFR_RNDN);
            power(r, w, gehanW);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            result[3] = mpfr_get_d(r.v, MPFR_RNDN);

            power(t, h, haycockH);
            mpfr_mul(t.v, t.v, haycockF.v, MPFR_RNDN);
            power(r, w, haycockW);
            mpfr_mul(r.v, r.v, t.v, MPFR_RNDN);
            result[4] = mpfr_get_d(r.v, MPFR_RNDN);

            mpfr_set_si(a.v, taille * poids, MPFR_RNDN);
            mpfr_div(a.v, a.v, k3600.v, MPFR_RNDN);
            power(r, a, half);
            result[5] = mpfr_get_d(r.v, MPFR_RNDN);

            for (const double v : result)
                std::printf(";%s", text(v).c_str());
            std::putchar('\n');
        }
    mpfr_free_cache();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
