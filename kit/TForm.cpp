#include "TForm.h"

#include "CharHeight.h"
#include "TApplication.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QScreen>

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

void TForm::setCharHeight(int pixels) { SetCharHeight(*this, pixels); }

void TForm::setClientSize(int width, int height) { setFixedSize(width, height); }

TModalResult TForm::ShowModal()
{
    QEventLoop loop;
    m_modalLoop = &loop;
    m_modalResult = TModalResult::mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

void TForm::Close()
{
    if (m_modalLoop && m_modalResult == TModalResult::mrNone)
        m_modalResult = TModalResult::mrCancel;
    hide();
    if (m_modalLoop)
        m_modalLoop->exit();
}

void TForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        Application()->Guard([this] { FormShow(); });
    }
    QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    // A close from the window system (there is no title bar, but a window manager may offer
    // one) hides the form like Close() does: windows live until the program ends.
    event->ignore();
    Close();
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
