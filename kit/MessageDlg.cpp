#include "kit/MessageDlg.h"

#include "kit/ScreenCentre.h"
#include "kit/TApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

namespace {

// A message box takes its final size in its own show handler, which then places it over its
// parent; this lets that handler run first and then moves the box, before the window maps.
class ScreenCentring : public QObject {
public:
    explicit ScreenCentring(QMessageBox &box) : QObject(&box), m_box(box)
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_box || event->type() != QEvent::Show ||
            static_cast<QShowEvent *>(event)->spontaneous())
            return false;
        m_box.removeEventFilter(this);
        QCoreApplication::sendEvent(&m_box, event);
        const QWidget *owner = m_box.parentWidget() ? m_box.parentWidget()->window() : nullptr;
        moveToScreenCentre(m_box, owner ? owner->screen() : nullptr);
        return true;
    }

private:
    QMessageBox &m_box;
};

} // namespace

void centreOnScreen(QMessageBox &box)
{
    new ScreenCentring(box);
    followShownPlace(box);
}

bool messageDlgConfirmation(const QString &text, QWidget *parent)
{
    // The box is transient for the window it comes from, so that a compositor that places
    // windows itself (Wayland) puts it over that window. A Wayland compositor need not have made
    // any window active yet: then the program's main window.
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent && application() && application()->mainForm() &&
        application()->mainForm()->isVisible())
        parent = application()->mainForm();
    QMessageBox box(QMessageBox::Question, "Confirmation", text, QMessageBox::NoButton, parent);
    box.setObjectName("Confirmation");
    QPushButton *yes = box.addButton("&Oui", QMessageBox::YesRole);
    QPushButton *non = box.addButton("&Non", QMessageBox::NoRole);
    yes->setObjectName("Oui");
    non->setObjectName("Non");
    box.setDefaultButton(yes);
    box.setEscapeButton(non);
    centreOnScreen(box);
    box.exec();
    return box.clickedButton() == yes;
}
