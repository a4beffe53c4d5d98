#pragma once
// The about window: the credits, one credential at a time cross-fading into the next, and the
// web and e-mail links. Everything it shows, the credit texts included, comes from its form
// description; the only handler is the right click, which closes it. The fading cycle belongs
// to TextFader1 and runs from creation on, or from the start it is handed, whether the window
// is shown or not.

#include "kit/TForm.h"

#include <memory>

class FaderStart;

namespace Ui {
class TProposForm;
}

// The credits window, shown modally by the main window's About command.
class TProposForm : public TForm {
    Q_OBJECT
public:
    explicit TProposForm(QWidget *parent = nullptr);
    ~TProposForm() override;

    // The credentials' cycle counts from `start`'s first step (which must outlive the window),
    // not from the window's creation.
    void setCreditsStart(FaderStart *start);

protected:
    // Closes the window, which ends its modal showing.
    void PopupMenu1Popup() override;

private:
    std::unique_ptr<Ui::TProposForm> m_ui;
};
