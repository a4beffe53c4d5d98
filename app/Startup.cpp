#include "Startup.h"

#include "Accessibility.h"
#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "TApplication.h"
#include "TexteResultat.h"
#include "formules/TFormuleForm.h"
#include "programme/Tprogramform.h"

#include <QLocale>

void PrepareApplication(TApplication &application)
{
    application.Initialize();
    DefinirSeparateurDecimal(QLocale::system().decimalPoint().toStdString());
    application.setTitle("MENSOLIN Version 1.0 ");
}

void CreateWindows(TApplication &application)
{
    application.CreateForm(programform);
    application.CreateForm(ProposForm);
    application.CreateForm(QuickReportImage);
    application.CreateForm(FormuleForm);
    ApplyAccessibleTexts();
}
