#include "kit/TAsUrlLabel.h"

#include "core/TrimUrl.h"
#include "kit/MessageDlg.h"
#include "kit/TApplication.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QUrl>

TAsUrlLabel::TAsUrlLabel(QWidget *parent) : CustomLabelBase<QAbstractButton>(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it, a click does not take the focus from the field being typed in.
    setFocusPolicy(Qt::TabFocus);
}

void TAsUrlLabel::enterEvent(QEnterEvent *event)
{
    if (!m_saved.active) {
        m_saved = {true, alignment(), caption(), color(), font(), fontColor()};
        setAlignment(m_hoverAlignment);
        setCaption(m_hoverCaption);
        setColor(m_hoverColor);
        setFont(m_hoverFont);
        setFontColor(m_hoverFontColor);
    }
    CustomLabelBase::enterEvent(event);
}

void TAsUrlLabel::leaveEvent(QEvent *event)
{
    restoreNormalLook();
    CustomLabelBase::leaveEvent(event);
}

void TAsUrlLabel::hideEvent(QHideEvent *event)
{
    restoreNormalLook();
    CustomLabelBase::hideEvent(event);
}

void TAsUrlLabel::restoreNormalLook()
{
    if (!m_saved.active)
        return;
    const Saved s = m_saved;
    m_saved.active = false;
    setAlignment(s.alignment);
    setCaption(s.caption);
    setColor(s.color);
    setFont(s.font);
    setFontColor(s.fontColor);
}

void TAsUrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The button clicks on a left release over it, after a left press on it; anything else it
    // leaves to the window beneath.
    const bool clicks =
        event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
    CustomLabelBase::mouseReleaseEvent(event);
    if (clicks)
        openLink();
}

void TAsUrlLabel::keyPressEvent(QKeyEvent *event)
{
    // Entrée clicks at once, as on a push button; Espace on its release, as on every button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        openLink();
        return;
    }
    CustomLabelBase::keyPressEvent(event);
}

void TAsUrlLabel::keyReleaseEvent(QKeyEvent *event)
{
    const bool clicks = event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown();
    CustomLabelBase::keyReleaseEvent(event);
    if (clicks)
        openLink();
}

void TAsUrlLabel::openLink()
{
    const QString address = trimUrl(m_url);
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    const QString text =
        isMailAddress(address)
            ? QString::fromUtf8("Aucun programme de messagerie n'a pu ouvrir un message à %1.")
                  .arg(withoutMailto(address))
            : QString::fromUtf8("Aucun navigateur n'a pu ouvrir %1.").arg(address);
    QMessageBox box(QMessageBox::Warning, application() ? application()->Title() : QString(), text,
                    QMessageBox::Ok, window());
    box.setObjectName("LinkNotOpened");
    centreOnScreen(box);
    box.exec();
}
