// Compute, as the user waits for it: a click on the Compute icon, through the window's handler,
// to the whole window repainted with its new result fields and chart; beside it, a repaint of
// the same window with nothing changed.

#include "BenchApp.h"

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
    for (auto _ : state) {
        state.PauseTiming();
        taille->setText(up ? QStringLiteral("172") : QStringLiteral("170"));
        up = !up;
        state.ResumeTiming();
        QTest::mouseClick(compute, Qt::LeftButton);
        window->repaint();
    }
}
BENCHMARK(BM_ComputeClick_Repaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_Repaint(benchmark::State &state)
{
    StartLikeMain();
    QWidget *window = Application()->MainForm();
    for (auto _ : state)
        window->repaint();
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
