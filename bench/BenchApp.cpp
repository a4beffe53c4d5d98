#include "BenchApp.h"

#include "Startup.h"

#include <QTest>

namespace {
Windows g_windows;
}

const Windows &BenchWindows() { return g_windows; }

void StartLikeMain()
{
    TApplication *application = Application();
    if (application->MainForm())
        return;
    g_windows = CreateWindows(*application);
    // What Run() does before it enters the loop.
    application->ShowMainForm();
    // Until the window system has exposed the window, a repaint paints nothing.
    if (!QTest::qWaitForWindowExposed(application->MainForm()))
        qFatal("the main window was never exposed");
    Settle();
}

void Settle()
{
    // Lets the events that showing left behind (first paints, layout, timers' first steps)
    // run before anything is measured.
    QTest::qWait(500);
}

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
