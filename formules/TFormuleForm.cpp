#include "formules/TFormuleForm.h"

#include "ui_TFormuleForm.h"

#include <initializer_list>

TFormuleForm::TFormuleForm(QWidget *parent)
    : TForm(parent), m_ui(std::make_unique<Ui::TFormuleForm>())
{
    m_ui->setupUi(this);
    closeOnEscape();
    // Tab reads the formulas one after the other, from the sheet's first, where the focus
    // starts; nothing else on the sheet takes the focus, and no focus is drawn.
    QWidget *previous = nullptr;
    for (QWidget *formula : std::initializer_list<QWidget *>{m_ui->OHSymbLabel3, m_ui->OHSymbLabel1,
                                                             m_ui->OHSymbLabel4, m_ui->OHSymbLabel5,
                                                             m_ui->OHSymbLabel6}) {
        formula->setFocusPolicy(Qt::TabFocus);
        if (previous)
            setTabOrder(previous, formula);
        previous = formula;
    }
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TFormuleForm::~TFormuleForm() = default;

void TFormuleForm::PopupMenu1Popup() { Close(); }
