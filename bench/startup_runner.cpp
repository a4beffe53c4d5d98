// Whole-process start-up runs: for each executable, the wall time from just before fork() to
// the first-paint mark the child writes on a pipe, and the child's peak resident set from
// wait4(). The executables are run in turn, one run each per round, so that a drift of the
// machine during the series touches all of them alike. Prints one JSON object.
//
// startup_runner ROUNDS NAME=EXECUTABLE [NAME=EXECUTABLE ...]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Run {
    double ms = 0;
    long rssKb = 0;
};

// One run; false when the child exits without a mark (a crash or a start-up error).
bool runOnce(const std::string &exe, Run &out)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        setenv("MENSOLIN_BENCH_MARK_FD", fd.c_str(), 1);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(exe.c_str(), exe.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[64] = {};
    std::size_t got = 0;
    ssize_t n;
    while (got < sizeof buf - 1 && (n = read(fds[0], buf + got, sizeof buf - 1 - got)) > 0)
        got += std::size_t(n);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (got == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    out.ms = double(std::strtoll(buf, nullptr, 10) - start) / 1e6;
    out.rssKb = usage.ru_maxrss;
    return true;
}

template <class T> void printStats(const char *key, std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const double median = v.size() % 2
                              ? double(v[v.size() / 2])
                              : (double(v[v.size() / 2 - 1]) + double(v[v.size() / 2])) / 2;
    std::printf("\"%s\": {\"min\": %.3f, \"median\": %.3f, \"max\": %.3f}", key, double(v.front()),
                median, double(v.back()));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS NAME=EXECUTABLE...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<std::string> names, exes;
    for (int i = 2; i < argc; ++i) {
        const char *eq = std::strchr(argv[i], '=');
        if (!eq) {
            std::fprintf(stderr, "%s: expected NAME=EXECUTABLE\n", argv[i]);
            return 2;
        }
        names.emplace_back(argv[i], std::size_t(eq - argv[i]));
        exes.emplace_back(eq + 1);
    }
    std::vector<std::vector<double>> ms(exes.size());
    std::vector<std::vector<long>> rss(exes.size());
    // One unmeasured round first: the page cache and the font cache are warm for every run.
    for (int r = -1; r < rounds; ++r) {
        for (std::size_t e = 0; e < exes.size(); ++e) {
            Run run;
            if (!runOnce(exes[e], run)) {
                std::fprintf(stderr, "%s: no first-paint mark\n", exes[e].c_str());
                return 1;
            }
            if (r >= 0) {
                ms[e].push_back(run.ms);
                rss[e].push_back(run.rssKb);
            }
        }
    }
    std::printf("{");
    for (std::size_t e = 0; e < exes.size(); ++e) {
        std::printf("%s\"%s\": {\"runs\": %d, ", e ? ", " : "", names[e].c_str(), rounds);
        printStats("ms", ms[e]);
        std::printf(", ");
        printStats("rss_kb", rss[e]);
        std::printf("}");
    }
    std::printf("}\n");
    return 0;
}
