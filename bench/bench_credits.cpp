// What the credits cycle costs the machine: process CPU time per second of wall time, with the
// about window shown and with it hidden, beside one second of an idle event loop in the same
// process before any window exists; hidden both before it was ever shown and after a close.
// Each iteration is one second of the event loop; the frames the fading strip composed in that
// time are counted too (none while it is hidden).

#include "BenchApp.h"

#include "Propos/TProposForm.h"
#include "TTextFader.h"

#include <QEventLoop>
#include <QTimer>

#include <time.h>

namespace {

double clockSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Runs the event loop for one second per iteration and reports the CPU share and frame rate.
void runLoop(benchmark::State &state, const TTextFader *fader)
{
    const qint64 framesBefore = fader ? fader->framesComposed() : 0;
    const double wall0 = clockSeconds(CLOCK_MONOTONIC);
    const double cpu0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double wall = clockSeconds(CLOCK_MONOTONIC) - wall0;
    const double cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["frames_per_s"] =
        fader ? double(fader->framesComposed() - framesBefore) / wall : 0;
}

TTextFader *fader(benchmark::State &state)
{
    StartLikeMain();
    return ChildOrSkip<TTextFader>(state, BenchWindows().ProposForm, "TextFader1");
}

void BM_IdleLoop(benchmark::State &state) { runLoop(state, nullptr); }

void BM_CreditsHidden(benchmark::State &state)
{
    if (TTextFader *f = fader(state)) {
        BenchWindows().ProposForm->hide();
        runLoop(state, f);
    }
}

void BM_CreditsShown(benchmark::State &state)
{
    if (TTextFader *f = fader(state)) {
        BenchWindows().ProposForm->show();
        Settle();
        runLoop(state, f);
        BenchWindows().ProposForm->hide();
    }
}

// Hidden again after it was shown, as after a user closed the about window.
void BM_CreditsHiddenAgain(benchmark::State &state)
{
    if (TTextFader *f = fader(state)) {
        BenchWindows().ProposForm->show();
        Settle();
        BenchWindows().ProposForm->hide();
        Settle();
        runLoop(state, f);
    }
}

// The idle loop first, while the process has no window yet.
BENCHMARK(BM_IdleLoop)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreditsHidden)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreditsShown)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreditsHiddenAgain)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
