#include "TGradPan.h"

#include <QChildEvent>
#include <QLinearGradient>
#include <QPainter>

TGradPan::TGradPan(QWidget *parent) : QWidget(parent), m_colorStart(207, 182, 78) {}

void TGradPan::setColorStart(const QColor &color)
{
    if (color == m_colorStart)
        return;
    m_colorStart = color;
    update();
}

void TGradPan::setColorEnd(const QColor &color)
{
    if (color == m_colorEnd)
        return;
    m_colorEnd = color;
    update();
}

void TGradPan::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_colorEnd.isValid() || m_colorEnd == m_colorStart) {
        p.fillRect(rect(), m_colorStart);
        return;
    }
    QLinearGradient g(rect().topLeft(), rect().topRight());
    g.setColorAt(0, m_colorStart);
    g.setColorAt(1, m_colorEnd);
    p.fillRect(rect(), g);
}

bool TGradPan::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void TGradPan::childEvent(QChildEvent *event)
{
    // The logo and anything else on the strip let the strip take their mouse input.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget *>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget::childEvent(event);
}
