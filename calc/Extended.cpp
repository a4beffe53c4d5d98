/*
 * Keeps one MPFR number per object; each operation writes a fresh 64-bit result, rounded once to
 * nearest. Nothing throws on a zero divisor or a logarithm's bad argument: MPFR returns an
 * infinity or NaN, so callers check first.
 */
#include "calc/Extended.h"

namespace {
constexpr mpfr_prec_t kBits = 64;
}

// The value is NaN until something is assigned.
Extended::Extended() { mpfr_init2(m_x, kBits); }

Extended::Extended(std::int32_t integer) : Extended() { mpfr_set_si(m_x, integer, MPFR_RNDN); }

Extended Extended::decimal(const char *text)
{
    Extended r;
    // Parsed straight to 64 bits: passing through a double would keep only 53.
    mpfr_set_str(r.m_x, text, 10, MPFR_RNDN);
    return r;
}

Extended::Extended(const Extended &other) : Extended() { mpfr_set(m_x, other.m_x, MPFR_RNDN); }

Extended &Extended::operator=(const Extended &other)
{
    // Both sides have 64 bits, so the copy is exact.
    mpfr_set(m_x, other.m_x, MPFR_RNDN);
    return *this;
}

Extended::~Extended() { mpfr_clear(m_x); }

Extended operator-(const Extended &a, const Extended &b)
{
    Extended r;
    mpfr_sub(r.m_x, a.m_x, b.m_x, MPFR_RNDN);
    return r;
}

Extended operator*(const Extended &a, const Extended &b)
{
    Extended r;
    mpfr_mul(r.m_x, a.m_x, b.m_x, MPFR_RNDN);
    return r;
}

Extended operator/(const Extended &a, const Extended &b)
{
    Extended r;
    mpfr_div(r.m_x, a.m_x, b.m_x, MPFR_RNDN);
    return r;
}

Extended ln(const Extended &x)
{
    Extended r;
    mpfr_log(r.m_x, x.m_x, MPFR_RNDN);
    return r;
}

Extended log10(const Extended &x)
{
    Extended r;
    mpfr_log10(r.m_x, x.m_x, MPFR_RNDN);
    return r;
}

Extended exp(const Extended &x)
{
    Extended r;
    mpfr_exp(r.m_x, x.m_x, MPFR_RNDN);
    return r;
}
