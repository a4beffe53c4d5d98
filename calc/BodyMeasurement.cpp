#include "MesureCorporelle.h"

#include "Etendu.h"

#include <optional>
#include <vector>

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

// The factors of the four surfaces other than Mosteller's that depend on the height alone, and
// on the weight alone (Boyd's whole weight term, the other three's powers of the weight). Each
// surface is the correctly rounded product of one of each, the same whichever comes first.
struct FacteursTaille {
    Etendu boyd, dubois, gehan, haycock;
};
struct FacteursPoids {
    Etendu boyd, dubois, gehan, haycock;
};

// Fails as ln H does, at its first step; the later steps cannot fail once it has not.
FacteursTaille facteursTaille(std::int32_t taille)
{
    const Constantes &k = constantes();
    const Etendu h(taille);
    // ln H is the same correctly rounded value at each of its three powers.
    const Etendu lnH = lnStrict(h);
    return {puissance(lnH, k.boydTaille),
            puissance(lnStrict(h / k.cent), k.duboisTaille) * k.duboisFacteur,
            puissance(lnH, k.gehanTaille) * k.gehanFacteur,
            puissance(lnH, k.haycockTaille) * k.haycockFacteur};
}

// Boyd's weight term, G^e x 0.0003207; fails as the decimal logarithm of the grams does.
Etendu boydPoids(std::int32_t poids)
{
    const Constantes &k = constantes();
    const Etendu grammes(produit(poids, 1000));
    const Etendu e = k.boydBase - log10Strict(grammes) * k.boydPente;
    return puissance(lnStrict(grammes), e) * k.boydFacteur;
}

// Fails as ln W does.
void puissancesPoids(std::int32_t poids, FacteursPoids &p)
{
    const Constantes &k = constantes();
    const Etendu lnW = lnStrict(Etendu(poids));
    p.dubois = puissance(lnW, k.duboisPoids);
    p.gehan = puissance(lnW, k.gehanPoids);
    p.haycock = puissance(lnW, k.haycockPoids);
}

// The factors of every whole height 1..250 and weight 1..200 (the window's range, where no step
// can fail), each computed at its first use by the thread: over a cohort's many pairs, a pair
// then costs Mosteller's logarithm and exponential and a few products, about a fifth of
// computing all of it.
class FacteursConnus {
public:
    static constexpr std::int32_t kTailleMax = 250;
    static constexpr std::int32_t kPoidsMax = 200;

    static bool dansLaPlage(std::int32_t taille, std::int32_t poids)
    {
        return taille >= 1 && taille <= kTailleMax && poids >= 1 && poids <= kPoidsMax;
    }
    const FacteursTaille &taille(std::int32_t t)
    {
        std::optional<FacteursTaille> &f = m_tailles[t];
        if (!f)
            f.emplace(facteursTaille(t));
        return *f;
    }
    const FacteursPoids &poids(std::int32_t p)
    {
        std::optional<FacteursPoids> &f = m_poids[p];
        if (!f) {
            f.emplace();
            f->boyd = boydPoids(p);
            puissancesPoids(p, *f);
        }
        return *f;
    }

private:
    std::vector<std::optional<FacteursTaille>> m_tailles =
        std::vector<std::optional<FacteursTaille>>(kTailleMax + 1);
    std::vector<std::optional<FacteursPoids>> m_poids =
        std::vector<std::optional<FacteursPoids>>(kPoidsMax + 1);
};

} // namespace

void Calculer(MesureCorporelle &m)
{
    const Constantes &k = constantes();
    const Etendu hh(produit(m.taille, m.taille));
    m.imc = diviser(Etendu(m.poids), diviser(hh, k.dixMille)).enDouble();

    // Outside the range, each factor is computed here, in the formulas' order, so that a failure
    // stops at the same step and leaves the same results stored.
    thread_local FacteursConnus connus;
    const bool connu = FacteursConnus::dansLaPlage(m.taille, m.poids);
    std::optional<FacteursPoids> poids;
    std::optional<FacteursTaille> taille;
    if (!connu)
        poids.emplace().boyd = boydPoids(m.poids);
    const FacteursPoids &p = connu ? connus.poids(m.poids) : *poids;
    const FacteursTaille &t =
        connu ? connus.taille(m.taille) : taille.emplace(facteursTaille(m.taille));
    m.boyd = (t.boyd * p.boyd).enDouble();
    if (!connu)
        puissancesPoids(m.poids, *poids);
    m.dubois = (p.dubois * t.dubois).enDouble();
    m.gehan = (p.gehan * t.gehan).enDouble();
    m.haycock = (p.haycock * t.haycock).enDouble();

    const Etendu hw(produit(m.taille, m.poids));
    m.mosteller = puissance(lnStrict(hw / k.troisMille6Cents), k.mostellerExposant).enDouble();
}
