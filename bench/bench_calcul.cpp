// mensolin-calcul on a million rows (44,200 distinct pairs) against a plain copy of the same
// bytes by cat; the worst case, the 50,451 pairs of the window's range each once, so that every
// row is computed; and the command's peak memory for a million rows against that of the whole
// range: the rows are streamed and only the pairs' texts are kept, which the range bounds.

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

enum class Contenu { Paires, GrilleEntiere };

// A CSV file with a header, removed at exit: `lignes` rows of the walk above, or every height
// 0..250 with every weight 0..200 once.
class Fichier {
public:
    Fichier(Contenu contenu, int lignes)
    {
        char modele[] = "/tmp/mensolin-bench-calcul.XXXXXX";
        const int fd = mkstemp(modele);
        m_chemin = modele;
        std::FILE *f = fdopen(fd, "w");
        std::fputs("taille;poids\n", f);
        if (contenu == Contenu::GrilleEntiere) {
            for (int taille = 0; taille <= 250; ++taille)
                for (int poids = 0; poids <= 200; ++poids)
                    std::fprintf(f, "%d;%d\n", taille, poids);
        } else {
            Paires p;
            for (int i = 0; i < lignes; ++i, p.suivantes())
                std::fprintf(f, "%d;%d\n", p.taille, p.poids);
        }
        std::fclose(f);
    }
    ~Fichier() { std::remove(m_chemin.c_str()); }
    const std::string &chemin() const { return m_chemin; }

private:
    std::string m_chemin;
};

const std::string &million()
{
    static const Fichier f(Contenu::Paires, kMillion);
    return f.chemin();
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

void mesurer(benchmark::State &state, const char *programme, const std::string &chemin, int attendu)
{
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
    mesurer(state, MENSOLIN_CALCUL, million(), 0);
}
BENCHMARK(BM_CommandeMillionLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CatMillionLignes(benchmark::State &state) { mesurer(state, "cat", million(), 0); }
BENCHMARK(BM_CatMillionLignes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The rows with a zero height or weight fail (exit status 1), as in the window.
void BM_CommandeGrilleEntiere(benchmark::State &state)
{
    static const Fichier f(Contenu::GrilleEntiere, 0);
    mesurer(state, MENSOLIN_CALCUL, f.chemin(), 1);
}
BENCHMARK(BM_CommandeGrilleEntiere)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
