#include "MessageDlg.h"

#include "ScreenCentre.h"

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
        MoveToScreenCentre(m_box, owner ? owner->screen() : nullptr);
        return true;
    }

private:
    QMessageBox &m_box;
};

} // namespace

void CentreOnScreen(QMessageBox &box)
{
    new ScreenCentring(box);
    FollowShownPlace(box);
}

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
    CentreOnScreen(box);
    box.exec();
    return box.clickedButton() == oui;
}
