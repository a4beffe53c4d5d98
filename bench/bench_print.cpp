// Print, as the user waits for it: from the "Oui" of the print question to the job handed to
// the printing system (the default printer, a PDF queue of a private CUPS scheduler), through
// the main window's Print icon; beside it, one page with one text line through the same report
// path (TQuickRep::Print to the default printer).

#include "BenchApp.h"

#include "TQRBand.h"
#include "TQRLabel.h"
#include "TQuickRep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

void BM_PrintSheet(benchmark::State &state)
{
    StartLikeMain();
    auto *print = ChildOrSkip<QWidget>(state, Application()->MainForm(), "Image11");
    if (!print)
        return;
    QElapsedTimer clock;
    // Answers the print question as soon as it is up; the clock starts at the "Oui".
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("Confirmation"))
            return;
        answer.stop();
        clock.start();
        box->findChild<QPushButton *>(QStringLiteral("Oui"))->click();
    });
    for (auto _ : state) {
        answer.start();
        QTest::mouseClick(print, Qt::LeftButton);
        if (!clock.isValid()) {
            state.SkipWithError("the print question never came");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        clock.invalidate();
    }
}
BENCHMARK(BM_PrintSheet)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintOneLine(benchmark::State &state)
{
    TQuickRep report;
    report.setReportTitle(QStringLiteral(" Aperçu avant impression"));
    auto *band = new TQRBand(&report);
    band->setBox(QRectF(10, 10, 190, 277));
    auto *line = new TQRLabel(band);
    line->setBox(QRectF(45.98, 54.19, 53.18, 5.03));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    line->setFont(font);
    line->setCaption(QStringLiteral("Nom"));
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        report.Print(PrintSnapshot());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_PrintOneLine)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
