// Compute, as the user waits for it: a click on the Compute icon, through the window's handler,
// to the whole window repainted with its new result fields and chart. Its baseline, a repaint
// of the same window with nothing changed, is timed in the same iterations, right after each
// Compute, so that both see the same window, caches and machine state.

#include "BenchApp.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

namespace {

void BM_ComputeClick_Repaint(benchmark::State &state)
{
    StartLikeMain();
    QWidget *window = Application()->MainForm();
    auto *compute = ChildOrSkip<QWidget>(state, window, "Image10");
    auto *taille = ChildOrSkip<QLineEdit>(state, window, "EDITTAILLE");
    if (!compute || !taille)
        return;
    // 170 and 172 in turn, as a user stepping the height, so that every click changes the
    // result texts and the bar heights.
    bool up = false;
    QElapsedTimer clock;
    qint64 repaintNs = 0;
    for (auto _ : state) {
        taille->setText(up ? QStringLiteral("172") : QStringLiteral("170"));
        up = !up;
        clock.start();
        QTest::mouseClick(compute, Qt::LeftButton);
        window->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        clock.start();
        window->repaint();
        repaintNs += clock.nsecsElapsed();
    }
    state.counters["repaint_ns"] = double(repaintNs) / double(state.iterations());
}
BENCHMARK(BM_ComputeClick_Repaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
