#pragma once
// The formulas' arithmetic: a number with a 64-bit mantissa (the width of the extended
// precision the reference digits were made with) on which every operation is correctly rounded
// to nearest, through MPFR. The digits therefore follow from the inputs alone, the same on
// every processor, compiler and C library. Internal to the core: no installed header includes it.

#include <cstdint>
#include <mpfr.h>

class Extended {
public:
    Extended();
    explicit Extended(std::int32_t integer); // exact
    // The nearest value to the decimal number `text`.
    static Extended decimal(const char *text);
    Extended(const Extended &other);
    Extended &operator=(const Extended &other);
    ~Extended();

    friend Extended operator-(const Extended &a, const Extended &b);
    friend Extended operator*(const Extended &a, const Extended &b);
    // No check on b: the caller decides what a zero divisor means.
    friend Extended operator/(const Extended &a, const Extended &b);
    // For x > 0 only; the caller raises the error of a zero or negative argument.
    friend Extended ln(const Extended &x);
    friend Extended log10(const Extended &x);
    friend Extended exp(const Extended &x);

    int sign() const { return mpfr_sgn(m_x); }
    // Rounded to the nearest double, ties to even.
    double toDouble() const { return mpfr_get_d(m_x, MPFR_RNDN); }

private:
    mpfr_t m_x;
};
