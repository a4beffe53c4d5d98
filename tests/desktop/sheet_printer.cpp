// Helper of tst_print_scale: one process that prints the result sheet for 170 cm and 65 kg to the
// default printer, as the Print command does, at whatever QT_SCALE_FACTOR it was started with.

#include "Impression/MainChartFixture.h"
#include "TApplication.h"
#include "TexteResultat.h"

#include <QLocale>

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    app.Initialize();
    DefinirSeparateurDecimal(QLocale::system().decimalPoint().toStdString());
    app.setTitle("MENSOLIN Version 1.0 ");
    TQuickReportImage sheet;
    MainChartFixture main;
    main.compute(170, 65);
    // The test checks that the scale factor took hold, or the comparison would prove nothing.
    std::printf("devicePixelRatio=%g\n", main.chart->devicePixelRatioF());
    std::fflush(stdout);
    int status = 1;
    app.Guard([&] {
        sheet.PrintSheet(main.values("CORPOREL", "Alvenir", "17/08/1972", "20/12/2026"), main.chart);
        status = 0;
    });
    return status;
}
