#include "TFormuleForm.h"

#include "Graphics.h"

TFormuleForm *FormuleForm = nullptr;

TFormuleForm::TFormuleForm(QWidget *parent) : TForm(parent)
{
    setObjectName("FormuleForm");
    setClientSize(722, 490);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToQColor(6849676));
    setPalette(pal);
    setAutoFillBackground(true);
}
