#include "MessageDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool MessageDlgConfirmation(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, "Confirmation", text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName("Confirmation");
    QPushButton *oui = box.addButton("&Oui", QMessageBox::YesRole);
    QPushButton *non = box.addButton("&Non", QMessageBox::NoRole);
    oui->setObjectName("Oui");
    non->setObjectName("Non");
    box.setDefaultButton(oui);
    box.setEscapeButton(non);
    box.exec();
    return box.clickedButton() == oui;
}
