// mensolin-calcul on a million rows (44,200 distinct pairs): as two columns, against a plain copy
// of the same bytes by cat; as a spreadsheet export (the height and the weight among five other
// columns, every one of them written back), against the core's own loop over the same pairs
// (Calculer and the six result texts, no input or output). A million realistic rows (a French
// export with a byte-order mark and CRLF, names, identity and dates, 7,000 distinct pairs)
// against calcul_baseline, a C program that writes the same bytes from a table of every pair's
// texts; the same rows with a height of 0 (every row in error). The worst case, the 50,451 pairs
// of the window's range each once, so that every row is computed; and the command's peak memory
// for a million rows against that of the whole range: the rows are streamed and only the pairs'
// texts are kept, which the range bounds.

#include "calc/BodyMeasurement.h"
#include "calc/TexteResultat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

enum class Contents { TwoColumns, Patients, WholeGrid, Realistic, ZeroHeights };

// The realistic cohort's pairs: heights 145..194 and weights 40..179 from a fixed random walk.
struct Cohort {
    std::uint32_t state = 12345;
    int taille = 0, poids = 0;
    void advance()
    {
        state = state * 1103515245u + 12345u;
        taille = 145 + int((state >> 8) % 50);
        poids = 40 + int((state >> 16) % 140);
    }
};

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
        case Contents::Realistic:
        case Contents::ZeroHeights: {
            std::fputs("\xEF\xBB\xBFNom;Prénom;IPP;Date de naissance;Taille (cm);Poids (kg);"
                       "Service;Date de l'examen\r\n",
                       f);
            static const char *const kNames[] = {"DUPONT",  "MARTIN",  "BERNARD", "D'ALMEIDA",
                                                 "LEFÈVRE", "N'DIAYE", "GARCÍA",  "NGUYEN"};
            static const char *const kFirst[] = {"Jean", "Léa", "Marie-Hélène", "Zoé", "Noël"};
            Cohort c;
            for (int i = 0; i < rows; ++i) {
                c.advance();
                std::fprintf(f, "%s;%s;%08d;%02d/%02d/%d;%d;%d;Oncologie HDJ;%02d/01/2027\r\n",
                             kNames[i % 8], kFirst[i % 5], 100000 + i, 1 + i % 28, 1 + i % 12,
                             1930 + i % 90, contents == Contents::ZeroHeights ? 0 : c.taille,
                             c.poids, 1 + i % 28);
            }
            break;
        }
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
    switch (contents) {
    case Contents::TwoColumns: {
        static const File twoColumns(Contents::TwoColumns, kMillion);
        return twoColumns.path();
    }
    case Contents::Patients: {
        static const File patients(Contents::Patients, kMillion);
        return patients.path();
    }
    case Contents::Realistic: {
        static const File realistic(Contents::Realistic, kMillion);
        return realistic.path();
    }
    case Contents::ZeroHeights: {
        static const File zeros(Contents::ZeroHeights, kMillion);
        return zeros.path();
    }
    case Contents::WholeGrid:
        break;
    }
    static const File grid(Contents::WholeGrid, 0);
    return grid.path();
}

// `program` (with `argument`, if any) on the file `path`, its output to `output`; its peak
// resident set in KiB, or -1 when it did not end with status `expected`.
long runCommand(const char *program, const std::string &path, int expected,
                const char *argument = nullptr, const char *output = "/dev/null")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    std::string extra = argument != nullptr ? argument : "";
    char *argv[] = {name.data(), argument != nullptr ? extra.data() : nullptr, nullptr};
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

// The table of every pair's texts that the baseline reads: the command's own output on the
// whole range, made once.
const char *baselineTable()
{
    static const std::string table = [] {
        const std::string path = file(Contents::WholeGrid) + ".table";
        runCommand(MENSOLIN_CALCUL, file(Contents::WholeGrid), 1, nullptr, path.c_str());
        return path;
    }();
    return table.c_str();
}

// Whether the two files hold the same bytes, read a chunk at a time (the benchmark's own memory
// stays small, which the children's peak memory would otherwise inherit); both removed.
bool sameFiles(const std::string &a, const std::string &b)
{
    std::FILE *fa = std::fopen(a.c_str(), "rb");
    std::FILE *fb = std::fopen(b.c_str(), "rb");
    bool same = fa != nullptr && fb != nullptr;
    std::size_t total = 0;
    static char ba[1 << 16], bb[1 << 16];
    while (same) {
        const std::size_t na = std::fread(ba, 1, sizeof ba, fa);
        const std::size_t nb = std::fread(bb, 1, sizeof bb, fb);
        same = na == nb && std::memcmp(ba, bb, na) == 0;
        total += na;
        if (na == 0)
            break;
    }
    for (std::FILE *f : {fa, fb})
        if (f != nullptr)
            std::fclose(f);
    std::remove(a.c_str());
    std::remove(b.c_str());
    return same && total > 0;
}

// Whether the baseline writes the command's bytes for the realistic rows.
bool sameBytes()
{
    const std::string &path = file(Contents::Realistic);
    const std::string ours = path + ".ours", theirs = path + ".baseline";
    runCommand(MENSOLIN_CALCUL, path, 0, nullptr, ours.c_str());
    runCommand(MENSOLIN_CALCUL_BASELINE, path, 0, baselineTable(), theirs.c_str());
    return sameFiles(ours, theirs);
}

void measure(benchmark::State &state, const char *program, Contents contents, int expected,
             const char *argument = nullptr)
{
    const std::string &path = file(contents);
    long peak = 0;
    for (auto _ : state) {
        const long kib = runCommand(program, path, expected, argument);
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

void BM_CommandRealistic(benchmark::State &state)
{
    measure(state, MENSOLIN_CALCUL, Contents::Realistic, 0);
}
BENCHMARK(BM_CommandRealistic)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BaselineRealistic(benchmark::State &state)
{
    static const bool same = sameBytes();
    if (!same) {
        state.SkipWithError("the baseline does not write the command's bytes");
        return;
    }
    measure(state, MENSOLIN_CALCUL_BASELINE, Contents::Realistic, 0, baselineTable());
}
BENCHMARK(BM_BaselineRealistic)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Every row in error (a height of 0): status 1.
void BM_CommandZeroHeights(benchmark::State &state)
{
    measure(state, MENSOLIN_CALCUL, Contents::ZeroHeights, 1);
}
BENCHMARK(BM_CommandZeroHeights)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The rows with a zero height or weight fail (exit status 1), as in the window.
void BM_CommandWholeGrid(benchmark::State &state)
{
    measure(state, MENSOLIN_CALCUL, Contents::WholeGrid, 1);
}
BENCHMARK(BM_CommandWholeGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CoreMillionRows(benchmark::State &state)
{
    for (auto _ : state) {
        Pairs p;
        BodyMeasurement m;
        for (int i = 0; i < kMillion; ++i, p.advance()) {
            m.taille = p.taille;
            m.poids = p.poids;
            Calculer(m);
            for (const double v : {m.imc, m.boyd, m.dubois, m.gehan, m.haycock, m.mosteller}) {
                std::string t = TexteResultat(v, ",");
                benchmark::DoNotOptimize(t);
            }
        }
    }
}
BENCHMARK(BM_CoreMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
