/*
 * Sets up the window from its form description and closes it on a popup request.
 */
#include "formules/TFormuleForm.h"

#include "ui_TFormuleForm.h"

TFormuleForm::TFormuleForm(QWidget *parent)
    : TForm(parent), m_ui(std::make_unique<Ui::TFormuleForm>())
{
    m_ui->setupUi(this);
    closeOnEscape();
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TFormuleForm::~TFormuleForm() = default;

void TFormuleForm::PopupMenu1Popup() { Close(); }
