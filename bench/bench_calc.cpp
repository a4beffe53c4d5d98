// The computing core against its physical floor: Calculer against the bare extended-precision
// transcendental operations it must perform, TexteResultat against std::to_chars of the same
// double at 15 digits.

#include "MesureCorporelle.h"
#include "TexteResultat.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>

namespace {

// Heights and weights walked through so that no two neighbouring calls see the same inputs.
struct Entrees {
    int taille = 30;
    int poids = 1;
    void suivantes()
    {
        taille = taille == 250 ? 30 : taille + 1;
        poids = poids == 200 ? 1 : poids + 7 > 200 ? poids + 7 - 200 : poids + 7;
    }
};

void BM_Calculer(benchmark::State &state)
{
    Entrees e;
    MesureCorporelle m;
    for (auto _ : state) {
        m.taille = e.taille;
        m.poids = e.poids;
        Calculer(m);
        benchmark::DoNotOptimize(m);
        e.suivantes();
    }
}
BENCHMARK(BM_Calculer);

// What Calculer cannot avoid: nine powers as exp(x ln b), one decimal logarithm, and the two
// divisions of the body mass index, all in extended precision.
void BM_Calculer_Plancher(benchmark::State &state)
{
    Entrees e;
    for (auto _ : state) {
        const long double h = e.taille, w = e.poids, g = e.poids * 1000;
        long double s = w / ((h * h) / 10000.0L);
        const long double x = 0.7285L - std::log10(g) * 0.0188L;
        s += std::exp(x * std::log(g)) + std::exp(0.3L * std::log(h));
        s += std::exp(0.725L * std::log(h / 100)) + std::exp(0.425L * std::log(w));
        s += std::exp(0.42246L * std::log(h)) + std::exp(0.51456L * std::log(w));
        s += std::exp(0.3964L * std::log(h)) + std::exp(0.5378L * std::log(w));
        s += std::exp(0.5L * std::log(h * w / 3600));
        benchmark::DoNotOptimize(s);
        e.suivantes();
    }
}
BENCHMARK(BM_Calculer_Plancher);

constexpr double kValeurs[] = {
    22.4913494809689, 1.76179461843507, 0.0845811513313303, 32.0,
    2000000.0,        2.0094826854705,  0.0071839066918122, 3.69930034439213};

void BM_TexteResultat(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        std::string t = TexteResultat(kValeurs[i++ % std::size(kValeurs)]);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_TexteResultat);

void BM_TexteResultat_ToChars15(benchmark::State &state)
{
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        auto r = std::to_chars(buf, buf + sizeof buf, kValeurs[i++ % std::size(kValeurs)],
                               std::chars_format::general, 15);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_TexteResultat_ToChars15);

} // namespace

BENCHMARK_MAIN();
