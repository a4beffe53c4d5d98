#pragma once
// The form base every window derives from: borderless, no title bar, a fixed client size,
// centred on the screen whenever it is shown. A right click or the context-menu key that no
// control takes (edit fields open their own edit menu, the header strip swallows it) reaches
// the form and runs its pop-up handler; the item-less menu itself never shows.

#include "TModalResult.h"

#include <QWidget>

class QEventLoop;

class TForm : public QWidget {
    Q_OBJECT
    // The window font's character height in pixels (see CharHeight.h).
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight STORED false)
public:
    explicit TForm(QWidget *parent = nullptr);

    int charHeight() const { return font().pixelSize(); }
    void setCharHeight(int pixels);

    // Fixes the client size; without a border it is also the outer size.
    void setClientSize(int width, int height);

    // Shows the form modally and returns when it closes (cancel when closed by Close()).
    TModalResult ShowModal();
    // Hides the form; on a modally shown form ends the modal showing with mrCancel.
    void Close();

protected:
    // The form's show handler, run before the form becomes visible.
    virtual void FormShow() {}
    // The handler that opening the form's pop-up menu runs.
    virtual void PopupMenu1Popup() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void centreOnScreen();

    QEventLoop *m_modalLoop = nullptr;
    TModalResult m_modalResult = TModalResult::mrNone;
};
