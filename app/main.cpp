// Start-up: the application title, the four windows created once in this order, then the event
// loop, whose start shows the main window.

#include "Accessibility.h"
#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "TApplication.h"
#include "TexteResultat.h"
#include "formules/TFormuleForm.h"
#include "programme/Tprogramform.h"

#include <QLocale>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    DefinirSeparateurDecimal(QLocale::system().decimalPoint().toStdString());
    application.setTitle("MENSOLIN Version 1.0 ");
    application.CreateForm(programform);
    application.CreateForm(ProposForm);
    application.CreateForm(QuickReportImage);
    application.CreateForm(FormuleForm);
    ApplyAccessibleTexts();
    return application.Run();
}
