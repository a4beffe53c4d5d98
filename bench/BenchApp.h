#pragma once
// The in-process benchmarks' main: Google Benchmark run inside the program's own application
// object (its translations, font substitutes and decimal separator), so that what they draw is
// drawn as the program draws it.

int runBenchmarks(int argc, char **argv);
