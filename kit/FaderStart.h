#pragma once
// Where a fading cycle counts from: its first step, taken on a 5 ms timer from creation once
// the event loop runs, on a steady clock (or one a test sets). A strip makes its own when it is
// created; a program that builds its strip later hands it one made earlier, and the cycle then
// stands wherever it would have stood had the strip been there from the start.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class FaderStart : public QObject {
    Q_OBJECT
public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit FaderStart(QObject *parent = nullptr);

    // Whether the first step has run.
    bool started() const { return m_started; }
    // The clock's milliseconds since the first step; 0 before it.
    qint64 elapsed() const { return m_started ? m_clock() - m_origin : 0; }
    // Replaces the steady clock (null: the steady one again); a cycle under way keeps its place.
    void setClock(Clock clock);
    // Forgets the first step and takes it again in 5 ms.
    void restart();

Q_SIGNALS:
    void firstStep();

private:
    void step();

    QElapsedTimer m_steady;
    Clock m_clock;
    bool m_started = false;
    qint64 m_origin = 0;
    QTimer m_timer;
};
