/*
 * Runs the registered benchmarks while a prepared application object is alive, or returns 1 before
 * running them if an argument is left unrecognised.
 */
#include "bench/BenchApp.h"

#include "app/Startup.h"
#include "kit/TApplication.h"

#include <benchmark/benchmark.h>

int runBenchmarks(int argc, char **argv)
{
    TApplication application(argc, argv);
    prepareApplication(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
