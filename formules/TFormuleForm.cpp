#include "TFormuleForm.h"

#include "ui_TFormuleForm.h"

TFormuleForm *FormuleForm = nullptr;

TFormuleForm::TFormuleForm(QWidget *parent) : TForm(parent), ui(new Ui::TFormuleForm)
{
    ui->setupUi(this);
}

TFormuleForm::~TFormuleForm() = default;

void TFormuleForm::PopupMenu1Popup() { Close(); }
