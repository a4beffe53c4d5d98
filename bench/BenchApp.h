#pragma once
// The benchmarks' own start-up: the sequence of app/main.cpp (title, the four windows in their
// order, the main window shown, which runs the first Compute) without entering the event loop,
// so that a benchmark can drive the windows itself.

#include "Startup.h"
#include "TApplication.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QWidget>

// Creates the four windows and shows the main window, once per process.
void StartLikeMain();
// The four windows StartLikeMain() made.
const Windows &BenchWindows();
// Runs the event loop for a moment, so that one-off work is done before a measurement.
void Settle();

// A child of a window by object name, or the benchmark skipped with a message saying which.
template <class T> T *ChildOrSkip(benchmark::State &state, QWidget *window, const char *name)
{
    T *child = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!child)
        state.SkipWithError(
            (QStringLiteral("no control ") + QLatin1String(name)).toUtf8().constData());
    return child;
}

// Google Benchmark's main, run inside the application object.
int RunBenchmarks(int argc, char **argv);
