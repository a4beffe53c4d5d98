#include "Startup.h"

#include "Accessibility.h"
#include "FieldFontScope.h"
#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "TAccessibleWidget.h"
#include "TApplication.h"
#include "TexteResultat.h"
#include "formules/TFormuleForm.h"
#include "programme/Tprogramform.h"

#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>

void PrepareApplication(TApplication &application)
{
    application.Initialize();
    // What docks and task bars show and group the windows by: the menu entry's icon and name.
    // Read as PNG and nothing else: guessing the format would load every image plugin at
    // start-up.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QImageReader reader(QString(":/icon/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    application.setWindowIcon(icon);
    application.setDesktopFileName("org.example.mensolin");
    DefinirSeparateurDecimal(QLocale::system().decimalPoint().toStdString());
    application.setTitle("MENSOLIN Version 1.0 ");
}

Windows CreateWindows(TApplication &application)
{
    Windows w;
    // Before any control exists: Qt keeps the first interface it makes for a control, and a
    // field that reports its text as it is created would otherwise keep Qt's own.
    TAccessibleWidget::InstallFactory();
    const FieldFontScope fieldFont;
    w.programform = application.CreateForm<Tprogramform>();
    w.ProposForm = application.CreateForm<TProposForm>();
    w.QuickReportImage = application.CreateForm<TQuickReportImage>();
    w.FormuleForm = application.CreateForm<TFormuleForm>();
    w.FormuleForm->setPopupParent(w.programform);
    w.ProposForm->setPopupParent(w.programform);
    TQuickReportImage *sheet = w.QuickReportImage;
    w.programform->setCommandWindows(
        w.FormuleForm, w.ProposForm,
        [sheet](const PrintSnapshot &snapshot) { sheet->Print(snapshot); });
    ApplyAccessibleTexts();
    return w;
}
