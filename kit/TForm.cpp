#include "TForm.h"

#include "CharHeight.h"
#include "TApplication.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScreen>

TForm::TForm(QWidget *parent) : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setSizeGripEnabled(false);
}

void TForm::setCharHeight(int pixels) { SetCharHeight(*this, pixels); }

void TForm::setClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::done(int result)
{
    setResult(result);
    // Hiding a dialog ends its exec().
    hide();
    if (result == Accepted)
        Q_EMIT accepted();
    else if (result == Rejected)
        Q_EMIT rejected();
    Q_EMIT finished(result);
}

void TForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        Application()->Guard([this] { FormShow(); });
    }
    QDialog::showEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    // A close from the window system (there is no title bar, but a window manager may offer
    // one) hides the form like Close() does.
    event->ignore();
    Close();
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Past the dialog's own keys (Escape rejects, Enter presses a default button): the forms
    // give keys no meaning of their own.
    QWidget::keyPressEvent(event);
}

void TForm::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    Application()->Guard([this] { PopupMenu1Popup(); });
}

void TForm::centreOnScreen()
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}
