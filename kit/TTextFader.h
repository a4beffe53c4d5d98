#pragma once
// A fading-text strip: shows its lines one at a time, in list order with wrap-around, each
// cross-fading into the next and then held.
//
// The cycle is a pure function of the time since its first step (FaderTimeline), so the strip can
// show the right frame whenever it is looked at: the timer only decides when to look. The first
// step runs on a 5 ms timer once the event loop runs (FaderStart: the strip's own, or one made
// before the strip and handed to it); from then on the timer wakes the strip only while it is
// visible, once per frame during a cross-fade and once at the end of a hold.
// While the strip is hidden nothing is composed and no timer runs; on showing it the state is
// read from the clock, so the cycle never restarts and never stands still.
//
// A frame is composed off-screen from two 24-bit images of the strip's size, the backdrop with
// the old line and the backdrop with the new one, blended per channel, and put on screen in one
// copy. A transparent strip's backdrop is what lies beneath it: its parent's background and the
// sibling controls below it, read when the strip is shown and again after any change to its
// settings, size, font or palette.

#include "core/FaderTimeline.h"
#include "kit/FaderStart.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class TTextFader : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)
    Q_PROPERTY(bool active READ active WRITE setActive)
    Q_PROPERTY(int lineDelay READ lineDelay WRITE setLineDelay)
    Q_PROPERTY(int fadeDelay READ fadeDelay WRITE setFadeDelay)
    Q_PROPERTY(int fadeStep READ fadeStep WRITE setFadeStep)
    Q_PROPERTY(int repeatCount READ repeatCount WRITE setRepeatCount)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    // The line on show (the one fading in, during a change), as a label's caption is its text.
    Q_PROPERTY(QString caption READ caption STORED false)
public:
    using Clock = FaderStart::Clock;

    using Timing = FaderTimeline::Timing;
    using State = FaderTimeline::State;

    explicit TTextFader(QWidget *parent = nullptr);

    QStringList lines() const { return m_lines; }
    void setLines(const QStringList &lines);
    bool active() const { return m_active; }
    void setActive(bool active);
    int lineDelay() const { return m_timing.lineDelay; }
    void setLineDelay(int ms);
    int fadeDelay() const { return m_timing.fadeDelay; }
    void setFadeDelay(int ms);
    int fadeStep() const { return m_timing.fadeStep; }
    void setFadeStep(int percent);
    int repeatCount() const { return m_timing.repeatCount; }
    void setRepeatCount(int count);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    // The ground of an opaque strip.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    // The font's character height in pixels.
    int charHeight() const { return font().pixelSize(); }
    void setCharHeight(int pixels);
    // Horizontal alignment of the text; the block is always centred vertically.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);

    // Replaces the steady clock, for tests that drive the cycle through time themselves.
    void setClock(Clock clock);
    // Counts the cycle from `start`'s first step instead of the strip's own; `start` must
    // outlive the strip.
    void setStart(FaderStart *start);

    // Whether the first step has run, which fixes the cycle's origin on the clock.
    bool started() const { return m_start->started(); }
    // The state of the frame on screen, and that frame.
    State shownState() const { return m_shownState; }
    QString caption() const { return m_lines.value(m_shownState.newLine); }
    QImage frame() const { return m_frame; }
    // Frames composed since creation.
    qint64 framesComposed() const { return m_framesComposed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The state at this moment of the clock (the bare backdrop before the first step).
    State currentState() const;
    void tick();
    // Composes the frame for the clock's state when it differs from the one on screen.
    bool catchUp();
    void schedule();
    void invalidate();
    QImage backdrop() const;
    QImage lineImage(const QImage &backdrop, int line) const;

    QStringList m_lines;
    bool m_active = true;
    Timing m_timing;
    bool m_transparent = false;
    QColor m_color;
    QColor m_fontColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    bool m_wordWrap = false;

    FaderStart *m_start;
    QTimer m_timer;

    State m_shownState;
    QImage m_ground;   // the backdrop, until invalidated
    QImage m_oldImage; // backdrop with m_shownState.oldLine
    QImage m_newImage; // backdrop with m_shownState.newLine
    QImage m_frame;
    qint64 m_framesComposed = 0;
    bool m_composing = false;
};
