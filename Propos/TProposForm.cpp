#include "TProposForm.h"

#include "Graphics.h"

TProposForm *ProposForm = nullptr;

TProposForm::TProposForm(QWidget *parent) : TForm(parent)
{
    setObjectName("ProposForm");
    setClientSize(401, 236);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToQColor(6849676));
    setPalette(pal);
    setAutoFillBackground(true);
}
