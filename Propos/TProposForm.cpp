/*
 * Builds the window from its form and passes the credits' start on to the fader.
 */
#include "Propos/TProposForm.h"

#include "ui_TProposForm.h"

TProposForm::TProposForm(QWidget *parent) : TForm(parent), m_ui(std::make_unique<Ui::TProposForm>())
{
    m_ui->setupUi(this);
    closeOnEscape();
}

// Defined here because deleting the unique_ptr's object needs the complete Ui::TProposForm.
TProposForm::~TProposForm() = default;

void TProposForm::setCreditsStart(FaderStart *start) { m_ui->TextFader1->setStart(start); }

void TProposForm::PopupMenu1Popup() { Close(); }
