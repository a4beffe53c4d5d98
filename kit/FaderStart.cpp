/*
 * A single-shot timer leads to step(), which fixes the origin elapsed() counts from and then emits
 * firstStep(); restart() arms it again.
 */
#include "kit/FaderStart.h"

namespace {

// The first step runs this long after creation, once the event loop runs.
constexpr int kFirstStepMs = 5;

} // namespace

FaderStart::FaderStart(QObject *parent) : QObject(parent)
{
    m_steady.start();
    setClock({});
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FaderStart::step);
    m_timer.start(kFirstStepMs);
}

void FaderStart::setClock(Clock clock)
{
    // Read before the clock changes: with 200 ms elapsed and a new clock at 1000, the origin
    // becomes 800.
    const qint64 since = elapsed();
    m_clock = clock ? std::move(clock) : Clock([this] { return m_steady.elapsed(); });
    if (m_started)
        m_origin = m_clock() - since;
}

void FaderStart::restart()
{
    m_started = false;
    m_timer.start(kFirstStepMs);
}

void FaderStart::step()
{
    m_started = true;
    m_origin = m_clock();
    Q_EMIT firstStep();
}
