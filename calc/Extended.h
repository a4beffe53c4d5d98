#pragma once
// The formulas' arithmetic: a number with a 64-bit mantissa (the width of the extended
// precision the reference digits were made with) on which every operation is correctly rounded
// to nearest, through MPFR. The digits therefore follow from the inputs alone, the same on
// every processor, compiler and C library. Internal to the core: no installed header includes it.

#include <cstdint>
#include <mpfr.h>

class Etendu {
public:
    Etendu();
    explicit Etendu(std::int32_t entier); // exact
    // The nearest value to the decimal number `texte`.
    static Etendu decimal(const char *texte);
    Etendu(const Etendu &autre);
    Etendu &operator=(const Etendu &autre);
    ~Etendu();

    friend Etendu operator-(const Etendu &a, const Etendu &b);
    friend Etendu operator*(const Etendu &a, const Etendu &b);
    // No check on b: the caller decides what a zero divisor means.
    friend Etendu operator/(const Etendu &a, const Etendu &b);
    // For x > 0 only; the caller raises the error of a zero or negative argument.
    friend Etendu ln(const Etendu &x);
    friend Etendu log10(const Etendu &x);
    friend Etendu exp(const Etendu &x);

    int signe() const { return mpfr_sgn(m_x); }
    // Rounded to the nearest double, ties to even.
    double enDouble() const { return mpfr_get_d(m_x, MPFR_RNDN); }

private:
    mpfr_t m_x;
};
