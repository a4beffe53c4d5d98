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

Windows CreateWindows(TApplication &application)
{
    Windows w;
    w.programform = application.CreateForm<Tprogramform>();
    w.ProposForm = application.CreateForm<TProposForm>();
    w.QuickReportImage = application.CreateForm<TQuickReportImage>();
    w.FormuleForm = application.CreateForm<TFormuleForm>();
    TQuickReportImage *sheet = w.QuickReportImage;
    w.programform->setCommandWindows(
        w.FormuleForm, w.ProposForm,
        [sheet](const PrintSnapshot &snapshot) { sheet->Print(snapshot); });
    ApplyAccessibleTexts();
    return w;
}
