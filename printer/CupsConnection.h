#pragma once
// CupsConnection: a connection of our own to the scheduler, for the printing module. Every wait
// on it ends at its deadline or once its caller is abandoned: libcups asks keepWaiting() whenever
// it has waited a quarter of a second for an answer or for room to write, and gives up with an
// error when told to. One thread uses one connection; nothing is shared.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>

struct _http_s;

class CupsConnection {
public:
    using Clock = std::chrono::steady_clock;

    // Null http() when the scheduler cannot be reached; timedOut() then says whether it did not
    // answer in time (a scheduler that hangs) rather than refuse (none running).
    CupsConnection(const QByteArray &server, int port, Clock::time_point deadline,
                   const std::atomic_bool &abandoned);
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    _http_s *http() const { return m_http; }
    // Also true once the caller is abandoned, so that no further step starts.
    bool timedOut() const { return m_timedOut || m_abandoned; }
    // Why the connection could not be made, read as it failed.
    QString connectError() const { return m_connectError; }
    // Why the last request on this connection failed, in words: the scheduler's status when it
    // answered with a failure, else what broke the connection. Never a status of success, which
    // is all libcups has left after an answer that did not come.
    QString failureReason() const;

    // A step failed: as a time-out when the connection timed out or was given up, else for
    // `reason`, the printing system's own.
    [[noreturn]] void fail(const QString &reason) const;

private:
    static int keepWaiting(_http_s *, void *self);

    _http_s *m_http = nullptr;
    Clock::time_point m_deadline;
    const std::atomic_bool &m_abandoned;
    // Set by libcups's wait callback, on a connection its users may hold as const.
    mutable bool m_timedOut = false;
    QString m_connectError;
};
