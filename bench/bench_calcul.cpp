// mensolin-calcul on a million rows of a spreadsheet export (the height and the weight among
// five other columns, every one of them written back) against the core's own loop over the same
// pairs (Calculer and the six result texts, no input or output), and the command's peak memory
// for a million rows against ten thousand: streamed rows keep it flat.

#include "MesureCorporelle.h"
#include "TexteResultat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMillion = 1000000;

// The heights 30..250 and weights 1..200 walked so that neighbouring rows differ.
struct Paires {
    int taille = 30;
    int poids = 1;
    void suivantes()
    {
        taille = taille == 250 ? 30 : taille + 1;
        poids = poids + 7 > 200 ? poids + 7 - 200 : poids + 7;
    }
};

// A CSV file of `lignes` rows with a header, removed at exit: identity columns before and after
// the measures, as a patient list has them.
class Fichier {
public:
    explicit Fichier(int lignes)
    {
        char modele[] = "/tmp/mensolin-bench-calcul.XXXXXX";
        const int fd = mkstemp(modele);
        m_chemin = modele;
        std::FILE *f = fdopen(fd, "w");
        std::fputs("Nom;Prénom;Taille;Poids;Service;Naissance;Remarque\n", f);
        Paires p;
        for (int i = 0; i < lignes; ++i, p.suivantes())
            std::fprintf(f, "DUPONT-%d;Jean;%d;%d;Cardiologie;12/03/1961;\"vu le 2, à revoir\"\n",
                         i, p.taille, p.poids);
        std::fclose(f);
    }
    ~Fichier() { std::remove(m_chemin.c_str()); }
    const std::string &chemin() const { return m_chemin; }

private:
    std::string m_chemin;
};

const Fichier &fichier(int lignes)
{
    static const Fichier million(kMillion);
    static const Fichier dixMille(10000);
    return lignes == kMillion ? million : dixMille;
}

// The command on `chemin`, its output to /dev/null; its peak resident set in KiB, or -1.
long lancer(const std::string &chemin)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, chemin.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char programme[] = MENSOLIN_CALCUL;
    char *argv[] = {programme, nullptr};
    pid_t pid = 0;
    const int erreur = posix_spawn(&pid, programme, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0)
        return -1;
    int statut = 0;
    rusage usage{};
    if (wait4(pid, &statut, 0, &usage) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        return -1;
    return usage.ru_maxrss;
}

void commande(benchmark::State &state, int lignes)
{
    const std::string &chemin = fichier(lignes).chemin();
    long pic = 0;
    for (auto _ : state) {
        const long kib = lancer(chemin);
        if (kib < 0) {
            state.SkipWithError("mensolin-calcul failed");
            return;
        }
        pic = std::max(pic, kib);
    }
    state.counters["peak_rss_kib"] = double(pic);
}

void BM_CommandeMillionLignes(benchmark::State &state) { commande(state, kMillion); }
BENCHMARK(BM_CommandeMillionLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CommandeDixMilleLignes(benchmark::State &state) { commande(state, 10000); }
BENCHMARK(BM_CommandeDixMilleLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CoeurMillionLignes(benchmark::State &state)
{
    DefinirSeparateurDecimal(",");
    for (auto _ : state) {
        Paires p;
        MesureCorporelle m;
        for (int i = 0; i < kMillion; ++i, p.suivantes()) {
            m.taille = p.taille;
            m.poids = p.poids;
            Calculer(m);
            for (const double v : {m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller}) {
                std::string t = TexteResultat(v);
                benchmark::DoNotOptimize(t);
            }
        }
    }
}
BENCHMARK(BM_CoeurMillionLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
