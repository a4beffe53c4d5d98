#pragma once
// Start-up as the program runs it, in one place: main() and the tests and benchmarks that run
// the whole program in their own process all go through these.

#include "kit/FaderStart.h"

#include <QObject>

class TApplication;
class TFormuleForm;
class TProposForm;
class TQuickReportImage;
class Tprogramform;

// Qt's translations, the font substitutes, the locale's decimal separator and the title.
void prepareApplication(TApplication &application);

// The four windows of the program, which the application object owns. The main window is
// built at start-up; the about window, the result sheet and the formula sheet each at its
// first use, by its command or by whoever else asks for it here, and kept from then on. The
// credits' fading cycle counts from start-up all the same, so the line on show at any moment
// does not depend on when the about window was built.
class Windows : public QObject {
public:
    explicit Windows(TApplication &application);

    Tprogramform *const programform;
    TProposForm *ProposForm();
    TQuickReportImage *QuickReportImage();
    TFormuleForm *FormuleForm();
    // The credits' cycle start, taken at start-up, for those that drive the cycle through time
    // themselves (FaderStart::setClock).
    FaderStart &creditsStart() { return m_creditsStart; }

private:
    template <class T, class Setup> T *build(T *&window, const Setup &setup);

    TApplication &m_application;
    FaderStart m_creditsStart;
    TProposForm *m_propos = nullptr;
    TQuickReportImage *m_sheet = nullptr;
    TFormuleForm *m_formules = nullptr;
};

// The main window, hidden, with its accessible names and its commands; the other windows wait
// for their first use. The application object owns what it returns.
Windows &createWindows(TApplication &application);
