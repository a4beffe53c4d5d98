// mensolin-calcul on a million rows (44,200 distinct pairs): as two columns, against a plain copy
// of the same bytes by cat; as a spreadsheet export (the height and the weight among five other
// columns, every one of them written back), against the core's own loop over the same pairs
// (Calculer and the six result texts, no input or output). The worst case, the 50,451 pairs of
// the window's range each once, so that every row is computed; and the command's peak memory for
// a million rows against that of the whole range: the rows are streamed and only the pairs'
// texts are kept, which the range bounds.

#include "MesureCorporelle.h"
#include "TexteResultat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

enum class Contenu { DeuxColonnes, Patients, GrilleEntiere };

// A CSV file with a header, removed at exit: `lignes` rows of the walk above, as two columns or
// among the identity columns of a patient list, or every height 0..250 with every weight 0..200
// once.
class Fichier {
public:
    Fichier(Contenu contenu, int lignes)
    {
        char modele[] = "/tmp/mensolin-bench-calcul.XXXXXX";
        const int fd = mkstemp(modele);
        m_chemin = modele;
        std::FILE *f = fdopen(fd, "w");
        Paires p;
        switch (contenu) {
        case Contenu::DeuxColonnes:
            std::fputs("taille;poids\n", f);
            for (int i = 0; i < lignes; ++i, p.suivantes())
                std::fprintf(f, "%d;%d\n", p.taille, p.poids);
            break;
        case Contenu::Patients:
            std::fputs("Nom;Prénom;Taille;Poids;Service;Naissance;Remarque\n", f);
            for (int i = 0; i < lignes; ++i, p.suivantes())
                std::fprintf(f, "DUPONT-%d;Jean;%d;%d;Cardiologie;12/03/1961;\"vu le 2, à revoir\"\n",
                             i, p.taille, p.poids);
            break;
        case Contenu::GrilleEntiere:
            std::fputs("taille;poids\n", f);
            for (int taille = 0; taille <= 250; ++taille)
                for (int poids = 0; poids <= 200; ++poids)
                    std::fprintf(f, "%d;%d\n", taille, poids);
            break;
        }
        std::fclose(f);
    }
    ~Fichier() { std::remove(m_chemin.c_str()); }
    const std::string &chemin() const { return m_chemin; }

private:
    std::string m_chemin;
};

const std::string &fichier(Contenu contenu)
{
    static const Fichier deuxColonnes(Contenu::DeuxColonnes, kMillion);
    static const Fichier patients(Contenu::Patients, kMillion);
    static const Fichier grille(Contenu::GrilleEntiere, 0);
    switch (contenu) {
    case Contenu::DeuxColonnes:
        return deuxColonnes.chemin();
    case Contenu::Patients:
        return patients.chemin();
    case Contenu::GrilleEntiere:
        break;
    }
    return grille.chemin();
}

// `programme` on the file `chemin`, its output to /dev/null; its peak resident set in KiB, or
// -1 when it did not end with status `attendu`.
long lancer(const char *programme, const std::string &chemin, int attendu)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, chemin.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string nom = programme;
    char *argv[] = {nom.data(), nullptr};
    pid_t pid = 0;
    const int erreur = posix_spawnp(&pid, programme, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0)
        return -1;
    int statut = 0;
    rusage usage{};
    if (wait4(pid, &statut, 0, &usage) != pid || !WIFEXITED(statut) ||
        WEXITSTATUS(statut) != attendu)
        return -1;
    return usage.ru_maxrss;
}

void mesurer(benchmark::State &state, const char *programme, Contenu contenu, int attendu)
{
    const std::string &chemin = fichier(contenu);
    long pic = 0;
    for (auto _ : state) {
        const long kib = lancer(programme, chemin, attendu);
        if (kib < 0) {
            state.SkipWithError("the command failed");
            return;
        }
        pic = std::max(pic, kib);
    }
    state.counters["peak_rss_kib"] = double(pic);
}

void BM_CommandeMillionLignes(benchmark::State &state)
{
    mesurer(state, MENSOLIN_CALCUL, Contenu::DeuxColonnes, 0);
}
BENCHMARK(BM_CommandeMillionLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CatMillionLignes(benchmark::State &state)
{
    mesurer(state, "cat", Contenu::DeuxColonnes, 0);
}
BENCHMARK(BM_CatMillionLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CommandeMillionPatients(benchmark::State &state)
{
    mesurer(state, MENSOLIN_CALCUL, Contenu::Patients, 0);
}
BENCHMARK(BM_CommandeMillionPatients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The rows with a zero height or weight fail (exit status 1), as in the window.
void BM_CommandeGrilleEntiere(benchmark::State &state)
{
    mesurer(state, MENSOLIN_CALCUL, Contenu::GrilleEntiere, 1);
}
BENCHMARK(BM_CommandeGrilleEntiere)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
BENCHMARK(BM_CoeurMillionLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
