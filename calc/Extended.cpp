#include "Etendu.h"

namespace {
constexpr mpfr_prec_t kBits = 64;
}

Etendu::Etendu() { mpfr_init2(m_x, kBits); }

Etendu::Etendu(std::int32_t entier) : Etendu() { mpfr_set_si(m_x, entier, MPFR_RNDN); }

Etendu Etendu::decimal(const char *texte)
{
    Etendu r;
    mpfr_set_str(r.m_x, texte, 10, MPFR_RNDN);
    return r;
}

Etendu::Etendu(const Etendu &autre) : Etendu() { mpfr_set(m_x, autre.m_x, MPFR_RNDN); }

Etendu &Etendu::operator=(const Etendu &autre)
{
    mpfr_set(m_x, autre.m_x, MPFR_RNDN);
    return *this;
}

Etendu::~Etendu() { mpfr_clear(m_x); }

Etendu operator-(const Etendu &a, const Etendu &b)
{
    Etendu r;
    mpfr_sub(r.m_x, a.m_x, b.m_x, MPFR_RNDN);
    return r;
}

Etendu operator*(const Etendu &a, const Etendu &b)
{
    Etendu r;
    mpfr_mul(r.m_x, a.m_x, b.m_x, MPFR_RNDN);
    return r;
}

Etendu operator/(const Etendu &a, const Etendu &b)
{
    Etendu r;
    mpfr_div(r.m_x, a.m_x, b.m_x, MPFR_RNDN);
    return r;
}

Etendu ln(const Etendu &x)
{
    Etendu r;
    mpfr_log(r.m_x, x.m_x, MPFR_RNDN);
    return r;
}

Etendu log10(const Etendu &x)
{
    Etendu r;
    mpfr_log10(r.m_x, x.m_x, MPFR_RNDN);
    return r;
}

Etendu exp(const Etendu &x)
{
    Etendu r;
    mpfr_exp(r.m_x, x.m_x, MPFR_RNDN);
    return r;
}
