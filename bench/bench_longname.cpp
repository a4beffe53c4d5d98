// The printed page for a patient whose surname and first name are each 32,767 characters with
// no blank (the most an edit field holds), beside the same page for a ten-character name: the
// page is drawn into a PDF in memory, as a print draws it, so the ratio shows how the time grows
// with the length of the texts.

#include "bench/BenchApp.h"

#include "Impression/TQuickReportImage.h"
#include "calc/BodyMeasurement.h"
#include "tests/support/ResultText.h"
#include "core/ResultsChartModel.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

PrintSnapshot snapshotNamed(const QString &name, const QString &firstName)
{
    BodyMeasurement m;
    m.taille = 170;
    m.poids = 65;
    Calculer(m);
    const auto t = resultText;
    return {{name, firstName, QStringLiteral("17/08/1972"), QStringLiteral("21/12/2026"), t(m.imc),
             t(m.boyd), t(m.dubois), t(m.gehan), t(m.haycock), t(m.mosteller),
             QStringLiteral("170"), QStringLiteral("65")},
            resultsChartBars(m)};
}

void renderSheet(benchmark::State &state, qsizetype length)
{
    TQuickReportImage sheet;
    const PrintSnapshot snapshot =
        snapshotNamed(QString(length, QChar(u'W')), QString(length, QChar(u'm')));
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        QPainter painter(&writer);
        sheet.render(painter, snapshot);
        painter.end();
        benchmark::DoNotOptimize(pdf.data().size());
    }
}

// The argument is the length of each name.
void BM_SheetName(benchmark::State &state) { renderSheet(state, qsizetype(state.range(0))); }
BENCHMARK(BM_SheetName)->Arg(10)->Arg(32767)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
