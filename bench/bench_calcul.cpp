// mensolin-calcul on a million rows (44,200 distinct pairs): as two columns, against a plain copy
// of the same bytes by cat; as a spreadsheet export (the height and the weight among five other
// columns, every one of them written back), against the core's own loop over the same pairs
// (Calculer and the six result texts, no input or output). The worst case, the 50,451 pairs of
// the window's range each once, so that every row is computed; and the command's peak memory for
// a million rows against that of the whole range: the rows are streamed and only the pairs'
// texts are kept, which the range bounds.

#include "calc/BodyMeasurement.h"
#include "calc/TexteResultat.h"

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
struct Pairs {
    int taille = 30;
    int poids = 1;
    void advance()
    {
        taille = taille == 250 ? 30 : taille + 1;
        poids = poids + 7 > 200 ? poids + 7 - 200 : poids + 7;
    }
};

enum class Contents { TwoColumns, Patients, WholeGrid };

// A CSV file with a header, removed at exit: `rows` rows of the walk above, as two columns or
// among the identity columns of a patient list, or every height 0..250 with every weight 0..200
// once.
class File {
public:
    File(Contents contents, int rows)
    {
        char pattern[] = "/tmp/mensolin-bench-calcul.XXXXXX";
        const int fd = mkstemp(pattern);
        m_path = pattern;
        std::FILE *f = fdopen(fd, "w");
        Pairs p;
        switch (contents) {
        case Contents::TwoColumns:
            std::fputs("taille;poids\n", f);
            for (int i = 0; i < rows; ++i, p.advance())
                std::fprintf(f, "%d;%d\n", p.taille, p.poids);
            break;
        case Contents::Patients:
            std::fputs("Nom;Prénom;Taille;Poids;Service;Naissance;Remarque\n", f);
            for (int i = 0; i < rows; ++i, p.advance())
                std::fprintf(f,
                             "DUPONT-%d;Jean;%d;%d;Cardiologie;12/03/1961;\"vu le 2, à revoir\"\n",
                             i, p.taille, p.poids);
            break;
        case Contents::WholeGrid:
            std::fputs("taille;poids\n", f);
            for (int taille = 0; taille <= 250; ++taille)
                for (int poids = 0; poids <= 200; ++poids)
                    std::fprintf(f, "%d;%d\n", taille, poids);
            break;
        }
        std::fclose(f);
    }
    ~File() { std::remove(m_path.c_str()); }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

const std::string &file(Contents contents)
{
    static const File twoColumns(Contents::TwoColumns, kMillion);
    static const File patients(Contents::Patients, kMillion);
    static const File grid(Contents::WholeGrid, 0);
    switch (contents) {
    case Contents::TwoColumns:
        return twoColumns.path();
    case Contents::Patients:
        return patients.path();
    case Contents::WholeGrid:
        break;
    }
    return grid.path();
}

// `program` on the file `path`, its output to /dev/null; its peak resident set in KiB, or
// -1 when it did not end with status `expected`.
long runCommand(const char *program, const std::string &path, int expected)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    char *argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != expected)
        return -1;
    return usage.ru_maxrss;
}

void measure(benchmark::State &state, const char *program, Contents contents, int expected)
{
    const std::string &path = file(contents);
    long peak = 0;
    for (auto _ : state) {
        const long kib = runCommand(program, path, expected);
        if (kib < 0) {
            state.SkipWithError("the command failed");
            return;
        }
        peak = std::max(peak, kib);
    }
    state.counters["peak_rss_kib"] = double(peak);
}

void BM_CommandMillionRows(benchmark::State &state)
{
    measure(state, MENSOLIN_CALCUL, Contents::TwoColumns, 0);
}
BENCHMARK(BM_CommandMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CatMillionRows(benchmark::State &state) { measure(state, "cat", Contents::TwoColumns, 0); }
BENCHMARK(BM_CatMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CommandMillionPatients(benchmark::State &state)
{
    measure(state, MENSOLIN_CALCUL, Contents::Patients, 0);
}
BENCHMARK(BM_CommandMillionPatients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The rows with a zero height or weight fail (exit status 1), as in the window.
void BM_CommandWholeGrid(benchmark::State &state)
{
    measure(state, MENSOLIN_CALCUL, Contents::WholeGrid, 1);
}
BENCHMARK(BM_CommandWholeGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CoreMillionRows(benchmark::State &state)
{
    setDecimalSeparator(",");
    for (auto _ : state) {
        Pairs p;
        BodyMeasurement m;
        for (int i = 0; i < kMillion; ++i, p.advance()) {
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
BENCHMARK(BM_CoreMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
