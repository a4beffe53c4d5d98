#include "BenchApp.h"

#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "TexteResultat.h"
#include "formules/TFormuleForm.h"
#include "programme/Tprogramform.h"

#include <QLocale>
#include <QTest>

void StartLikeMain()
{
    TApplication *application = Application();
    if (application->MainForm())
        return;
    DefinirSeparateurDecimal(QLocale::system().decimalPoint().toStdString());
    application->setTitle("MENSOLIN Version 1.0 ");
    application->CreateForm(programform);
    application->CreateForm(ProposForm);
    application->CreateForm(QuickReportImage);
    application->CreateForm(FormuleForm);
    // What Run() does before it enters the loop.
    application->MainForm()->setWindowTitle(application->Title());
    application->MainForm()->show();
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
    application.Initialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
