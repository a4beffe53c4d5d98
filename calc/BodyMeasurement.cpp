#include "calc/BodyMeasurement.h"

#include "calc/Extended.h"
#include "calc/MeasurementRanges.h"

#include <optional>
#include <vector>

ZeroDivideError::ZeroDivideError() : std::runtime_error("Division par zéro en virgule flottante") {}

InvalidOperationError::InvalidOperationError()
    : std::runtime_error("Opération en virgule flottante incorrecte")
{
}

namespace {

// The integer products wrap around in 32 bits, as the original integer arithmetic without
// overflow checks does; the window's inputs never get that far, the batch command's may.
std::int32_t product(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The logarithm of a negative number is an invalid operation and that of zero a division by
// zero, as the floating-point unit reports them; a NaN or an infinity would reach the result text.
const Extended &logarithmArgument(const Extended &x)
{
    if (x.sign() < 0)
        throw InvalidOperationError();
    if (x.sign() == 0)
        throw ZeroDivideError();
    return x;
}

Extended lnStrict(const Extended &x) { return ln(logarithmArgument(x)); }

Extended log10Strict(const Extended &x) { return log10(logarithmArgument(x)); }

// b^x as exp(x * ln b), for a fractional exponent, given ln b.
Extended power(const Extended &lnB, const Extended &x) { return exp(x * lnB); }

Extended divide(const Extended &a, const Extended &b)
{
    if (b.sign() == 0) {
        if (a.sign() == 0)
            throw InvalidOperationError();
        throw ZeroDivideError();
    }
    return a / b;
}

// The constants, each the nearest value to its decimal, made once.
struct Constants {
    Extended tenThousand{10000}, thousand{1000}, hundred{100}, threeThousand600{3600};
    Extended boydFactor = Extended::decimal("0.0003207");
    Extended boydHeight = Extended::decimal("0.3");
    Extended boydBase = Extended::decimal("0.7285");
    Extended boydSlope = Extended::decimal("0.0188");
    Extended duboisFactor = Extended::decimal("0.20247");
    Extended duboisHeight = Extended::decimal("0.725");
    Extended duboisWeight = Extended::decimal("0.425");
    Extended gehanFactor = Extended::decimal("0.0235");
    Extended gehanHeight = Extended::decimal("0.42246");
    Extended gehanWeight = Extended::decimal("0.51456");
    Extended haycockFactor = Extended::decimal("0.024265");
    Extended haycockHeight = Extended::decimal("0.3964");
    Extended haycockWeight = Extended::decimal("0.5378");
    Extended mostellerExponent = Extended::decimal("0.5");
};

const Constants &constants()
{
    static const Constants c;
    return c;
}

// The factors of the four surfaces other than Mosteller's that depend on the height alone, and
// on the weight alone (Boyd's whole weight term, the other three's powers of the weight). Each
// surface is the correctly rounded product of one of each, the same whichever comes first.
struct HeightFactors {
    Extended boyd, dubois, gehan, haycock;
};
struct WeightFactors {
    Extended boyd, dubois, gehan, haycock;
};

// Fails as ln H does, at its first step; the later steps cannot fail once it has not.
HeightFactors heightFactors(const Extended &h)
{
    const Constants &k = constants();
    // ln H is the same correctly rounded value at each of its three powers.
    const Extended lnH = lnStrict(h);
    return {
        power(lnH, k.boydHeight), power(lnStrict(h / k.hundred), k.duboisHeight) * k.duboisFactor,
        power(lnH, k.gehanHeight) * k.gehanFactor, power(lnH, k.haycockHeight) * k.haycockFactor};
}

// Boyd's weight term, G^e x 0.0003207; fails as the decimal logarithm of the grams does.
Extended boydWeight(const Extended &grams)
{
    const Constants &k = constants();
    const Extended e = k.boydBase - log10Strict(grams) * k.boydSlope;
    return power(lnStrict(grams), e) * k.boydFactor;
}

// Fails as ln W does.
void weightPowers(const Extended &w, WeightFactors &p)
{
    const Constants &k = constants();
    const Extended lnW = lnStrict(w);
    p.dubois = power(lnW, k.duboisWeight);
    p.gehan = power(lnW, k.gehanWeight);
    p.haycock = power(lnW, k.haycockWeight);
}

// The factors of every whole height and weight of the computed range but 0 (where no step can
// fail), each computed at its first use by the thread: over a cohort's many pairs, a pair
// then costs Mosteller's logarithm and exponential and a few products, about a fifth of
// computing all of it.
class KnownFactors {
public:
    // Zero, where the formulas fail, is left to the full computation.
    static bool inRange(std::int32_t taille, std::int32_t poids)
    {
        return taille >= 1 && kComputedTaille.contains(taille) && poids >= 1 &&
               kComputedPoids.contains(poids);
    }
    const HeightFactors &taille(std::int32_t t)
    {
        std::optional<HeightFactors> &f = m_heights[t];
        if (!f)
            f.emplace(heightFactors(Extended(t)));
        return *f;
    }
    const WeightFactors &poids(std::int32_t p)
    {
        std::optional<WeightFactors> &f = m_poids[p];
        if (!f) {
            f.emplace();
            f->boyd = boydWeight(Extended(product(p, 1000)));
            weightPowers(Extended(p), *f);
        }
        return *f;
    }

private:
    std::vector<std::optional<HeightFactors>> m_heights =
        std::vector<std::optional<HeightFactors>>(kComputedTaille.high + 1);
    std::vector<std::optional<WeightFactors>> m_poids =
        std::vector<std::optional<WeightFactors>>(kComputedPoids.high + 1);
};

Extended bodyMassIndex(const Extended &w, const Extended &hh)
{
    return divide(w, divide(hh, constants().tenThousand));
}

Extended mosteller(const Extended &hw)
{
    const Constants &k = constants();
    return power(lnStrict(hw / k.threeThousand600), k.mostellerExponent);
}

// The five surfaces, every factor computed here in the formulas' order, so that a failure stops
// at its step and leaves the results before it stored.
void surfaces(BodyMeasurement &m, const Extended &h, const Extended &w, const Extended &grams,
              const Extended &hw)
{
    WeightFactors p;
    p.boyd = boydWeight(grams);
    const HeightFactors t = heightFactors(h);
    m.boyd = (t.boyd * p.boyd).toDouble();
    weightPowers(w, p);
    m.dubois = (p.dubois * t.dubois).toDouble();
    m.gehan = (p.gehan * t.gehan).toDouble();
    m.haycock = (p.haycock * t.haycock).toDouble();
    m.mosteller = mosteller(hw).toDouble();
}

} // namespace

void Calculer(BodyMeasurement &m)
{
    const Extended hh(product(m.taille, m.taille));
    m.imc = bodyMassIndex(Extended(m.poids), hh).toDouble();
    if (!KnownFactors::inRange(m.taille, m.poids)) {
        surfaces(m, Extended(m.taille), Extended(m.poids), Extended(product(m.poids, 1000)),
                 Extended(product(m.taille, m.poids)));
        return;
    }
    thread_local KnownFactors knownFactors;
    const WeightFactors &p = knownFactors.poids(m.poids);
    const HeightFactors &t = knownFactors.taille(m.taille);
    m.boyd = (t.boyd * p.boyd).toDouble();
    m.dubois = (p.dubois * t.dubois).toDouble();
    m.gehan = (p.gehan * t.gehan).toDouble();
    m.haycock = (p.haycock * t.haycock).toDouble();
    m.mosteller = mosteller(Extended(product(m.taille, m.poids))).toDouble();
}

void computeFromDecimals(BodyMeasurement &m, const char *taille, const char *poids)
{
    const Extended h = Extended::decimal(taille);
    const Extended w = Extended::decimal(poids);
    // The integer products of Calculer become correctly rounded ones: the same values for whole
    // numbers of the range, where they are exact.
    m.imc = bodyMassIndex(w, h * h).toDouble();
    surfaces(m, h, w, w * constants().thousand, h * w);
}
