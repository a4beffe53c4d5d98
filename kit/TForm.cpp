#include "kit/TForm.h"

#include "kit/CharHeight.h"
#include "kit/ScreenCentre.h"
#include "kit/TApplication.h"
#include "kit/X11WindowHints.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWindow>

TForm::TForm(QWidget *parent) : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setSizeGripEnabled(false);
    followShownPlace(*this);
}

void TForm::closeOnEscape() { m_closeOnEscape = true; }

void TForm::setCharHeight(int pixels) { applyCharHeight(*this, pixels); }

void TForm::setClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::setPopupParent(QWidget *window)
{
    m_popupParent = window;
    // Qt writes the transient hint for dialog windows only; a dialog without a parent window
    // would get the application's hidden leader window as its owner instead.
    setWindowFlags((window ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint);
}

void TForm::done(int result)
{
    setResult(result);
    // Hiding a dialog ends its exec().
    hide();
    // The keyboard goes back to the window the form belongs to, as a window manager gives it
    // back to a transient's owner; with no window manager nothing else would.
    if (m_popupParent && m_popupParent->isVisible())
        m_popupParent->activateWindow();
    if (result == Accepted)
        Q_EMIT accepted();
    else if (result == Rejected)
        Q_EMIT rejected();
    Q_EMIT finished(result);
}

void TForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // The native window exists and is not mapped yet: what the window manager reads when it
        // takes the window in is set here.
        if (QWindow *window = windowHandle()) {
            // Transient for its window, so that a compositor places it over that window (on
            // Wayland, where the program cannot place it), and kept out of task lists, where its
            // internal name would show.
            if (m_popupParent && m_popupParent->windowHandle()) {
                window->setTransientParent(m_popupParent->windowHandle());
                setSkipTaskbarHint(*window);
            }
            setDesktopFileHints(*window, QGuiApplication::desktopFileName());
        }
        centreOnScreen();
        application()->guard([this] { formShow(); });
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
    // give keys no meaning of their own, but for Escape where asked.
    if (m_closeOnEscape && event->matches(QKeySequence::Cancel)) {
        event->accept();
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    application()->guard([this] { PopupMenu1Popup(); });
}

void TForm::setOverflowEdges(Qt::Alignment edges) { m_overflowEdges = edges; }

void TForm::centreOnScreen() { moveToScreenCentre(*this, screen(), m_overflowEdges); }
