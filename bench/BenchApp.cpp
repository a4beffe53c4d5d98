#include "BenchApp.h"

#include "Startup.h"
#include "TApplication.h"

#include <benchmark/benchmark.h>

int RunBenchmarks(int argc, char **argv)
{
    TApplication application(argc, argv);
    PrepareApplication(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
