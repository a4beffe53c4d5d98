#include "MesureCorporelle.h"

#include "Etendu.h"

EZeroDivide::EZeroDivide() : std::runtime_error("Division par zéro en virgule flottante") {}

EInvalidOp::EInvalidOp() : std::runtime_error("Opération en virgule flottante incorrecte") {}

namespace {

// The integer products wrap around in 32 bits, as the original integer arithmetic without
// overflow checks does; the window's inputs never get that far, the batch command's may.
std::int32_t produit(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The logarithm of a negative number is an invalid operation and that of zero a division by
// zero, as the floating-point unit reports them; a NaN or an infinity would reach the result text.
const Etendu &argumentDeLogarithme(const Etendu &x)
{
    if (x.signe() < 0)
        throw EInvalidOp();
    if (x.signe() == 0)
        throw EZeroDivide();
    return x;
}

Etendu lnStrict(const Etendu &x) { return ln(argumentDeLogarithme(x)); }

Etendu log10Strict(const Etendu &x) { return log10(argumentDeLogarithme(x)); }

// b^x as exp(x * ln b), for a fractional exponent, given ln b.
Etendu puissance(const Etendu &lnB, const Etendu &x) { return exp(x * lnB); }

Etendu diviser(const Etendu &a, const Etendu &b)
{
    if (b.signe() == 0) {
        if (a.signe() == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return a / b;
}

// The constants, each the nearest value to its decimal, made once.
struct Constantes {
    Etendu dixMille{10000}, cent{100}, troisMille6Cents{3600};
    Etendu boydFacteur = Etendu::decimal("0.0003207");
    Etendu boydTaille = Etendu::decimal("0.3");
    Etendu boydBase = Etendu::decimal("0.7285");
    Etendu boydPente = Etendu::decimal("0.0188");
    Etendu duboisFacteur = Etendu::decimal("0.20247");
    Etendu duboisTaille = Etendu::decimal("0.725");
    Etendu duboisPoids = Etendu::decimal("0.425");
    Etendu gehanFacteur = Etendu::decimal("0.0235");
    Etendu gehanTaille = Etendu::decimal("0.42246");
    Etendu gehanPoids = Etendu::decimal("0.51456");
    Etendu haycockFacteur = Etendu::decimal("0.024265");
    Etendu haycockTaille = Etendu::decimal("0.3964");
    Etendu haycockPoids = Etendu::decimal("0.5378");
    Etendu mostellerExposant = Etendu::decimal("0.5");
};

const Constantes &constantes()
{
    static const Constantes c;
    return c;
}

} // namespace

void Calculer(MesureCorporelle &m)
{
    const Constantes &k = constantes();
    const Etendu h(m.taille);
    const Etendu w(m.poids);

    const Etendu hh(produit(m.taille, m.taille));
    m.imc = diviser(w, diviser(hh, k.dixMille)).enDouble();

    const Etendu grammes(produit(m.poids, 1000));
    const Etendu e = k.boydBase - log10Strict(grammes) * k.boydPente;
    Etendu t = puissance(lnStrict(grammes), e) * k.boydFacteur;
    // ln H and ln W are each the same correctly rounded value at every power that needs them.
    const Etendu lnH = lnStrict(h);
    m.boyd = (puissance(lnH, k.boydTaille) * t).enDouble();

    t = puissance(lnStrict(h / k.cent), k.duboisTaille) * k.duboisFacteur;
    const Etendu lnW = lnStrict(w);
    m.dubois = (puissance(lnW, k.duboisPoids) * t).enDouble();

    t = puissance(lnH, k.gehanTaille) * k.gehanFacteur;
    m.gehan = (puissance(lnW, k.gehanPoids) * t).enDouble();

    t = puissance(lnH, k.haycockTaille) * k.haycockFacteur;
    m.haycock = (puissance(lnW, k.haycockPoids) * t).enDouble();

    const Etendu hw(produit(m.taille, m.poids));
    m.mosteller = puissance(lnStrict(hw / k.troisMille6Cents), k.mostellerExposant).enDouble();
}
