#include "kit/TAsUrlLabel.h"

#include "core/TrimUrl.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TAsUrlLabel::TAsUrlLabel(QWidget *parent) : CustomLabelBase<QAbstractButton>(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Reached by the mouse and by assistive technologies' press, never by Tab.
    setFocusPolicy(Qt::NoFocus);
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
        QDesktopServices::openUrl(QUrl(trimUrl(m_url)));
}
