#include "kit/TTextFader.h"

#include "kit/CharHeight.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>

TTextFader::TTextFader(QWidget *parent) : QWidget(parent)
{
    // A child, so that whoever holds the strip can see whether it is waking up.
    m_timer.setParent(this);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TTextFader::tick);
    m_start = new FaderStart(this);
    connect(m_start, &FaderStart::firstStep, this, &TTextFader::tick);
}

void TTextFader::setLines(const QStringList &lines)
{
    if (lines == m_lines)
        return;
    m_lines = lines;
    invalidate();
}

void TTextFader::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_timer.stop();
    if (m_active)
        m_start->restart();
    invalidate();
}

void TTextFader::setLineDelay(int ms)
{
    ms = std::max(0, ms);
    if (ms == m_timing.lineDelay)
        return;
    m_timing.lineDelay = ms;
    invalidate();
}

void TTextFader::setFadeDelay(int ms)
{
    ms = std::max(1, ms);
    if (ms == m_timing.fadeDelay)
        return;
    m_timing.fadeDelay = ms;
    invalidate();
}

void TTextFader::setFadeStep(int percent)
{
    percent = std::clamp(percent, 1, 100);
    if (percent == m_timing.fadeStep)
        return;
    m_timing.fadeStep = percent;
    invalidate();
}

void TTextFader::setRepeatCount(int count)
{
    count = std::max(0, count);
    if (count == m_timing.repeatCount)
        return;
    m_timing.repeatCount = count;
    invalidate();
}

void TTextFader::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    invalidate();
}

void TTextFader::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    invalidate();
}

void TTextFader::setFontColor(const QColor &color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    invalidate();
}

void TTextFader::setCharHeight(int pixels) { applyCharHeight(*this, pixels); }

void TTextFader::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    invalidate();
}

void TTextFader::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    invalidate();
}

void TTextFader::setClock(Clock clock)
{
    m_start->setClock(std::move(clock));
    invalidate();
}

void TTextFader::setStart(FaderStart *start)
{
    if (!start || start == m_start)
        return;
    if (m_start->parent() == this)
        delete m_start;
    else
        disconnect(m_start, nullptr, this, nullptr);
    m_start = start;
    connect(m_start, &FaderStart::firstStep, this, &TTextFader::tick);
    m_timer.stop();
    invalidate();
}

TTextFader::State TTextFader::currentState() const
{
    if (!m_active || !m_start->started())
        return {};
    return FaderTimeline::stateAt(m_start->elapsed(), int(m_lines.size()), m_timing);
}

void TTextFader::tick()
{
    if (!isVisible())
        return; // showing the strip looks at the clock again
    if (catchUp())
        repaint();
    schedule();
}

bool TTextFader::catchUp()
{
    // Rendering the backdrop can deliver this strip's own pending resize event, which would
    // compose again from inside the composition.
    if (m_composing)
        return false;
    const QScopedValueRollback guard(m_composing, true);
    const State s = currentState();
    const bool newLines = m_oldImage.isNull() || s.oldLine != m_shownState.oldLine ||
                          s.newLine != m_shownState.newLine;
    if (!newLines && s == m_shownState)
        return false;
    if (newLines) {
        // The ground is read once per showing or change of settings, not at every line: what
        // lies beneath does not move while the strip is shown. A resize delivered during the
        // reading (see above) leaves a ground of the old size, read again here.
        const bool freshGround =
            m_ground.isNull() || m_ground.size() != size() * devicePixelRatioF();
        if (freshGround)
            m_ground = backdrop();
        // The next line's old image is the one just faded in, unless the ground was read anew.
        m_oldImage = !freshGround && s.oldLine == m_shownState.newLine
                         ? m_newImage
                         : lineImage(m_ground, s.oldLine);
        m_newImage = lineImage(m_ground, s.newLine);
    }
    m_frame = FaderTimeline::blend(m_oldImage, m_newImage, s.percent);
    const bool newCaption = s.newLine != m_shownState.newLine;
    m_shownState = s;
    if (newCaption) {
        // Screen readers name the strip by its line on show.
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    ++m_framesComposed;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    return true;
}

void TTextFader::schedule()
{
    if (!m_start->started())
        return; // the first step is still pending
    const qint64 now = m_active ? m_start->elapsed() : -1;
    const qint64 next = m_active && isVisible()
                            ? FaderTimeline::nextChangeAt(now, int(m_lines.size()), m_timing)
                            : -1;
    if (next < 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(next - now, 0, INT_MAX)));
}

void TTextFader::invalidate()
{
    if (m_composing)
        return; // the composition under way already sees the new settings
    m_ground = QImage();
    m_oldImage = QImage();
    m_frame = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (!isVisible())
        return;
    catchUp();
    update();
    schedule();
}

QImage TTextFader::backdrop() const
{
    const qreal dpr = devicePixelRatioF();
    QImage ground(size() * dpr, QImage::Format_RGB888);
    ground.setDevicePixelRatio(dpr);
    QWidget *parent = parentWidget();
    if (!m_transparent || !parent) {
        ground.fill(m_color.isValid() ? m_color : palette().window().color());
        return ground;
    }
    ground.fill(parent->palette().window().color());
    QPainter p(&ground);
    parent->render(&p, QPoint(0, 0), QRegion(geometry()), QWidget::DrawWindowBackground);
    // The controls stacked below this one show through it; those above do not.
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *sibling = qobject_cast<QWidget *>(child);
        if (!sibling || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect overlap = sibling->geometry() & geometry();
        if (overlap.isEmpty())
            continue;
        sibling->render(&p, overlap.topLeft() - pos(), QRegion(overlap.translated(-sibling->pos())),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return ground;
}

QImage TTextFader::lineImage(const QImage &ground, int line) const
{
    QImage image = ground.copy();
    if (line < 0 || line >= m_lines.size())
        return image;
    const QString &text = m_lines.at(line);
    QPainter p(&image);
    p.setFont(font());
    p.setPen(m_fontColor);
    p.drawText(FaderTimeline::textBlock(size(), font(), text, m_alignment, m_wordWrap),
               FaderTimeline::textFlags(m_alignment, m_wordWrap), text);
    return image;
}

void TTextFader::paintEvent(QPaintEvent *)
{
    if (m_frame.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_frame);
}

void TTextFader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The backdrop may have changed while hidden; the state is wherever the clock says.
    invalidate();
}

void TTextFader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void TTextFader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    invalidate();
}

void TTextFader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        invalidate();
}
