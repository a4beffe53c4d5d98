#include "app/Startup.h"

#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "app/Accessibility.h"
#include "formules/TFormuleForm.h"
#include "kit/AccessibleWidget.h"
#include "kit/FontCheck.h"
#include "kit/FieldFontScope.h"
#include "kit/PrerenderedIcon.h"
#include "kit/TApplication.h"
#include "programme/Tprogramform.h"

#include <QIcon>

void prepareApplication(TApplication &application)
{
    application.Initialize();
    // What docks and task bars show and group the windows by: the menu entry's icon and name.
    application.setWindowIcon(
        QIcon(new PrerenderedIcon(QStringLiteral(":/icon/%1.argb"), {16, 32, 48, 64, 128})));
    application.setDesktopFileName("org.example.mensolin");
    application.setTitle("MENSOLIN Version " MENSOLIN_VERSION " ");
}

namespace {
Tprogramform *buildMainWindow(TApplication &application)
{
    // Before any control exists: Qt keeps the first interface it makes for a control, and a
    // field that reports its text as it is created would otherwise keep Qt's own.
    AccessibleWidget::installFactory();
    const FieldFontScope fieldFont;
    return application.CreateForm<Tprogramform>();
}
} // namespace

Windows::Windows(TApplication &application)
    : QObject(&application), programform(buildMainWindow(application)), m_application(application)
{
    applyAccessibleTexts(*programform);
    programform->setCommandWindows(
        [this] { return FormuleForm(); }, [this] { return ProposForm(); },
        [this](const PrintSnapshot &snapshot) { QuickReportImage()->Print(snapshot); });
    programform->setSheetPreparer(
        [this](const PrintSnapshot &snapshot) { QuickReportImage()->prepare(snapshot); });
}

template <class T, class Setup> T *Windows::build(T *&window, const Setup &setup)
{
    if (!window) {
        window = m_application.CreateForm<T>();
        applyAccessibleTexts(*window);
        setup(*window);
    }
    return window;
}

TProposForm *Windows::ProposForm()
{
    return build(m_propos, [this](TProposForm &about) {
        about.setCreditsStart(&m_creditsStart);
        about.setPopupParent(programform);
    });
}

TQuickReportImage *Windows::QuickReportImage()
{
    return build(m_sheet, [](TQuickReportImage &) {});
}

TFormuleForm *Windows::FormuleForm()
{
    return build(m_formules, [this](TFormuleForm &sheet) { sheet.setPopupParent(programform); });
}

Windows &createWindows(TApplication &application)
{
    auto *windows = new Windows(application);
    FontCheck::warnAtStartUp();
    return *windows;
}
