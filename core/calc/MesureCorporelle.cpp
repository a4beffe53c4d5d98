#include "MesureCorporelle.h"

#include <cmath>

EZeroDivide::EZeroDivide() : std::runtime_error("Division par zéro en virgule flottante") {}

EInvalidOp::EInvalidOp() : std::runtime_error("Opération en virgule flottante incorrecte") {}

namespace {

using Extended = long double;

// The integer products wrap around in 32 bits, as the original integer arithmetic without
// overflow checks does; the window's inputs never get that far, the batch command's may.
std::int32_t produit(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The logarithm of a negative number is an invalid operation and that of zero a division by
// zero, as the floating-point unit reports them; a quiet NaN would reach the result text.
Extended checkedLogArgument(Extended x)
{
    if (x < 0)
        throw EInvalidOp();
    if (x == 0)
        throw EZeroDivide();
    return x;
}

Extended logStrict(Extended x) { return std::log(checkedLogArgument(x)); }

// b^x as exp(x * ln b), for a fractional exponent.
Extended puissance(Extended b, Extended x) { return std::exp(x * logStrict(b)); }

Extended diviser(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return a / b;
}

Extended log10Strict(Extended x) { return std::log10(checkedLogArgument(x)); }

} // namespace

void Calculer(MesureCorporelle &m)
{
    const std::int32_t h = m.taille;
    const std::int32_t w = m.poids;

    const std::int32_t hh = produit(h, h);
    m.imc = static_cast<double>(diviser(w, diviser(hh, 10000.0L)));

    const std::int32_t grammes = produit(w, 1000);
    const Extended e = 0.7285L - log10Strict(grammes) * 0.0188L;
    Extended t = puissance(grammes, e) * 0.0003207L;
    m.boyd = static_cast<double>(puissance(h, 0.3L) * t);

    t = puissance(h / 100.0L, 0.725L) * 0.20247L;
    m.dubois = static_cast<double>(puissance(w, 0.425L) * t);

    t = puissance(h, 0.42246L) * 0.0235L;
    m.gehan = static_cast<double>(puissance(w, 0.51456L) * t);

    t = puissance(h, 0.3964L) * 0.024265L;
    m.haycock = static_cast<double>(puissance(w, 0.5378L) * t);

    const std::int32_t hw = produit(h, w);
    m.mosteller = static_cast<double>(puissance(hw / 3600.0L, 0.5L));
}
