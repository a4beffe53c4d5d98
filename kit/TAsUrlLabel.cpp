#include "TAsUrlLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TAsUrlLabel::TAsUrlLabel(QWidget *parent) : TCustomLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QString TAsUrlLabel::TrimUrl(const QString &url)
{
    qsizetype first = 0;
    qsizetype last = url.size();
    while (first < last && url.at(first).unicode() <= ' ')
        ++first;
    while (last > first && url.at(last - 1).unicode() <= ' ')
        --last;
    return url.mid(first, last - first);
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
    TCustomLabel::enterEvent(event);
}

void TAsUrlLabel::leaveEvent(QEvent *event)
{
    if (m_saved.active) {
        const Saved s = m_saved;
        m_saved.active = false;
        setAlignment(s.alignment);
        setCaption(s.caption);
        setColor(s.color);
        setFont(s.font);
        setFontColor(s.fontColor);
    }
    TCustomLabel::leaveEvent(event);
}

void TAsUrlLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
}

void TAsUrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (!click)
        return;
    Q_EMIT clicked();
    QDesktopServices::openUrl(QUrl(TrimUrl(m_url)));
}
