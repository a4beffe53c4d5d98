#pragma once
// The form base every window derives from: a dialog, so that exec() and done() carry the modal
// showing and its result, but borderless, with no title bar, no size grip and a fixed client
// size, centred on the screen whenever it is shown (on a side where the form is larger than the
// screen, from the edge that setOverflowEdges names, at first its top-left), with Qt knowing
// where the window system really put it (followShownPlace). A form that belongs to another window
// (its popup parent) is transient for it. Closing hides it: the windows live until the program
// ends. No key of its own ends a form, Enter included; Escape does only on a form that asks for it
// (closeOnEscape). A right click or the context-menu key that no
// control takes (edit fields open their own edit menu, the header strip swallows it) reaches the
// form and runs its pop-up handler; the item-less menu never shows.

#include <QDialog>
#include <QPointer>

class TForm : public QDialog {
    Q_OBJECT
    // The window font's character height in pixels (see CharHeight.h).
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight STORED false)
public:
    explicit TForm(QWidget *parent = nullptr);

    int charHeight() const { return font().pixelSize(); }
    void setCharHeight(int pixels);

    // Fixes the client size; without a border it is also the outer size.
    void setClientSize(int width, int height);

    // The window this form belongs to: the window manager keeps the form above it and groups
    // it with it (X11's WM_TRANSIENT_FOR, Wayland's parent toplevel), and task bars, pagers and
    // task switchers leave it out (_NET_WM_STATE_SKIP_TASKBAR). Set before the form is first
    // shown.
    void setPopupParent(QWidget *window);

    // The edges of the form kept on the screen, where the form is larger than the screen's
    // available area: left or right, top or bottom.
    void setOverflowEdges(Qt::Alignment edges);

    // Shows the form modally and returns its result when it closes (Rejected after Close()).
    int ShowModal() { return exec(); }
    // Hides the form; on a modally shown form ends the modal showing as rejected.
    void Close() { reject(); }

    // Sets the result and hides the form without closing its window, so that a form shown alone
    // closing never counts as the program's last window closing.
    void done(int result) override;

protected:
    // Escape closes the form, as a right click on it does.
    void closeOnEscape();

    // The form's show handler, run before the form becomes visible.
    virtual void formShow() {}
    // The handler that opening the form's pop-up menu runs.
    virtual void PopupMenu1Popup() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void centreOnScreen();

    QPointer<QWidget> m_popupParent;
    Qt::Alignment m_overflowEdges = Qt::AlignLeft | Qt::AlignTop;
    bool m_closeOnEscape = false;
};
