#pragma once
// Start-up as the program runs it, in one place: main() and the tests and benchmarks that run
// the whole program in their own process all go through these.

class TApplication;
class TFormuleForm;
class TProposForm;
class TQuickReportImage;
class Tprogramform;

// Qt's translations, the font substitutes, the locale's decimal separator and the title.
void PrepareApplication(TApplication &application);

// The four windows of the program; the application object owns them.
struct Windows {
    Tprogramform *programform = nullptr;
    TProposForm *ProposForm = nullptr;
    TQuickReportImage *QuickReportImage = nullptr;
    TFormuleForm *FormuleForm = nullptr;
};

// The four windows in their order (main window, about window, result sheet, formula sheet),
// hidden, with their accessible names; the main window gets the three others for its commands.
Windows CreateWindows(TApplication &application);
