#pragma once
// JobReaper: no job the program made and did not complete stays in a queue, held, with the
// patient's name in it. It lives in the printing module.
//
// Each job is watched from just before its creation until the hand-off has seen it let go. A job
// whose hand-off failed is handed over here and cancelled while it is held, off the window's
// thread, tried again until a bound (a scheduler stopped or restarted, a creation whose answer
// was lost and which arrives later); the program's exit, however it comes (Quit, a lost display),
// first cancels every job still held, within a few seconds. A job is found again by the identity
// the program gave it (its job-uuid), so one whose creation answer never came is found too.

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>

// A job the program made, as it can be found again.
struct MadeJob {
    QByteArray server;
    int port = 0;
    QByteArray printerUri;
    QByteArray uuid;
    // 0 until the scheduler's answer to its creation has said it.
    int id = 0;
};

class JobReaper {
public:
    using Clock = std::chrono::steady_clock;
    enum class State {
        Held,     // waits for our release
        Released, // let go: waiting to print, printing or printed
        Ended,    // cancelled or aborted: it will not print
        Missing,  // the scheduler has no such job
        Unknown   // the scheduler did not answer
    };

    // Where the job stands, asked on a fresh connection until `deadline`; its number is found by
    // its identity first when its creation's answer never came.
    static State stateOf(MadeJob &job, Clock::time_point deadline,
                         const std::atomic_bool &abandoned);

    // From now on the program's exit cancels the job while it is held; the returned ticket
    // names it in the calls below.
    static std::uint64_t watch(const MadeJob &job, std::chrono::milliseconds exitBound);
    static void setId(std::uint64_t ticket, int id);
    // Let go as it should, or never made: nothing is left to do.
    static void forget(std::uint64_t ticket);
    // The hand-off failed: cancelled while held, tried again for `retryFor`.
    static void reap(std::uint64_t ticket, std::chrono::milliseconds retryFor);
};
