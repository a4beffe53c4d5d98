// The computing core against its physical floor: Calculer against the bare correctly rounded
// 64-bit operations it must perform (MPFR), TexteResultat against std::to_chars of the same
// double at 15 digits.

#include "calc/BodyMeasurement.h"
#include "calc/TexteResultat.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <mpfr.h>

namespace {

// Heights and weights walked through so that no two neighbouring calls see the same inputs.
struct Inputs {
    int taille = 30;
    int poids = 1;
    void advance()
    {
        taille = taille == 250 ? 30 : taille + 1;
        poids = poids == 200 ? 1 : poids + 7 > 200 ? poids + 7 - 200 : poids + 7;
    }
};

// `shift` cm added to each height: 0 stays within the window's range, where Calculer keeps the
// factors of each height and weight after their first use; 300 leaves it, so that every call
// computes everything, as a pair's first computation does.
void compute(benchmark::State &state, int shift)
{
    Inputs e;
    BodyMeasurement m;
    for (auto _ : state) {
        m.taille = e.taille + shift;
        m.poids = e.poids;
        Calculer(m);
        benchmark::DoNotOptimize(m);
        e.advance();
    }
}

void BM_Calculer(benchmark::State &state) { compute(state, 300); }
BENCHMARK(BM_Calculer);

void BM_Calculer_KnownFactors(benchmark::State &state) { compute(state, 0); }
BENCHMARK(BM_Calculer_KnownFactors);

// What Calculer cannot avoid, on variables made once: the decimal logarithm of the grams, the
// natural logarithms of the grams, the height, the height in metres, the weight and
// H x W / 3600, nine exponentials and the two divisions of the body mass index, each at 64 bits.
void BM_Calculer_Floor(benchmark::State &state)
{
    Inputs e;
    mpfr_t h, w, x, y, s;
    for (mpfr_ptr v : {h, w, x, y, s})
        mpfr_init2(v, 64);
    const auto ln = [&](mpfr_srcptr a) { mpfr_log(y, a, MPFR_RNDN); };
    const auto power = [&](double exponent) {
        mpfr_mul_d(x, y, exponent, MPFR_RNDN);
        mpfr_exp(x, x, MPFR_RNDN);
        mpfr_add(s, s, x, MPFR_RNDN);
    };
    for (auto _ : state) {
        mpfr_set_si(h, e.taille, MPFR_RNDN);
        mpfr_set_si(w, e.poids, MPFR_RNDN);
        mpfr_set_si(x, e.taille * e.taille, MPFR_RNDN);
        mpfr_div_ui(x, x, 10000, MPFR_RNDN);
        mpfr_div(s, w, x, MPFR_RNDN);
        mpfr_set_si(x, e.poids * 1000, MPFR_RNDN);
        mpfr_log10(y, x, MPFR_RNDN);
        ln(x);
        power(0.7);
        ln(h);
        power(0.3);
        power(0.42246);
        power(0.3964);
        mpfr_div_ui(x, h, 100, MPFR_RNDN);
        ln(x);
        power(0.725);
        ln(w);
        power(0.425);
        power(0.51456);
        power(0.5378);
        mpfr_set_si(x, e.taille * e.poids, MPFR_RNDN);
        mpfr_div_ui(x, x, 3600, MPFR_RNDN);
        ln(x);
        power(0.5);
        benchmark::DoNotOptimize(mpfr_get_d(s, MPFR_RNDN));
        e.advance();
    }
    for (mpfr_ptr v : {h, w, x, y, s})
        mpfr_clear(v);
}
BENCHMARK(BM_Calculer_Floor);

constexpr double kValues[] = {
    22.4913494809689, 1.76179461843507, 0.0845811513313303, 32.0,
    2000000.0,        2.0094826854705,  0.0071839066918122, 3.69930034439213};

void BM_TexteResultat(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        std::string t = TexteResultat(kValues[i++ % std::size(kValues)], ",");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_TexteResultat);

void BM_TexteResultat_ToChars15(benchmark::State &state)
{
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        auto r = std::to_chars(buf, buf + sizeof buf, kValues[i++ % std::size(kValues)],
                               std::chars_format::general, 15);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_TexteResultat_ToChars15);

} // namespace

BENCHMARK_MAIN();
