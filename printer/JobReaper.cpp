#include "printer/JobReaper.h"

#include "printer/CupsConnection.h"
#include "printer/IppRequests.h"

#include <cups/cups.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = JobReaper::Clock;
using State = JobReaper::State;

// How long one attempt of the background cancel waits for the scheduler, and the pause between
// attempts.
constexpr std::chrono::milliseconds kAttempt{1500};
constexpr std::chrono::milliseconds kPause{250};

using Response = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

Response ask(const CupsConnection &c, ipp_t *request, const char *resource)
{
    Response response(cupsDoRequest(c.http(), request, resource), ippDelete);
    if (c.timedOut())
        response.reset();
    return response;
}

// The number of the not-completed job that carries `uuid`; 0 when there is none, -1 when the
// scheduler did not answer.
int findByUuid(const CupsConnection &c, const MadeJob &job)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 job.printerUri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
                 "not-completed");
    static const char *const wanted[] = {"job-id", "job-uuid"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    const Response response = ask(c, asUser(request), "/");
    if (!response || failed(cupsLastError()))
        return -1;
    // One group per job, each with its number and its identity, in either order.
    int id = 0;
    bool ours = false;
    for (ipp_attribute_t *a = ippFirstAttribute(response.get()); a;
         a = ippNextAttribute(response.get())) {
        const char *name = ippGetName(a);
        if (!name) {
            id = 0;
            ours = false;
        } else if (!std::strcmp(name, "job-id")) {
            id = ippGetInteger(a, 0);
        } else if (!std::strcmp(name, "job-uuid")) {
            const char *uuid = ippGetString(a, 0, nullptr);
            ours = uuid && job.uuid == uuid;
        }
        if (ours && id > 0)
            return id;
    }
    return 0;
}

// Whether the job needs nothing more: let go, ended, or cancelled now while it was held. A job
// not found is settled only when its number is known (a creation whose answer was lost may
// still arrive) or when `missingIsSettled` says no more time is left for it.
bool settle(MadeJob &job, Clock::time_point deadline, bool missingIsSettled)
{
    static const std::atomic_bool never = false;
    const bool numbered = job.id > 0;
    const State state = JobReaper::stateOf(job, deadline, never);
    switch (state) {
    case State::Released:
    case State::Ended:
        return true;
    case State::Missing:
        return numbered || missingIsSettled;
    case State::Unknown:
        return false;
    case State::Held:
        break;
    }
    const CupsConnection c(job.server, job.port, deadline, never);
    if (!c.http())
        return false;
    ippDelete(cupsDoRequest(c.http(), jobRequest(IPP_OP_CANCEL_JOB, job.id), "/jobs/"));
    const ipp_status_t status = cupsLastError();
    return !c.timedOut() && (!failed(status) || status == IPP_STATUS_ERROR_NOT_POSSIBLE ||
                             status == IPP_STATUS_ERROR_NOT_FOUND);
}

struct Entry {
    std::uint64_t ticket;
    MadeJob job;
    // Handed over by a failed hand-off, until then its hand-off's own.
    bool orphan = false;
    Clock::time_point giveUpAt;
};

// Never destroyed: the threads of the print and of the cancels may still use it while the
// program exits.
struct Registry {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Entry> entries;
    bool working = false;
    std::uint64_t next = 1;
    std::chrono::milliseconds exitBound{0};
};

Registry &registry()
{
    static Registry *const r = new Registry;
    return *r;
}

void cancelAtExit()
{
    Registry &r = registry();
    std::vector<Entry> left;
    Clock::time_point deadline;
    {
        const std::lock_guard lock(r.mutex);
        left = r.entries;
        deadline = Clock::now() + r.exitBound;
    }
    for (Entry &e : left)
        if (Clock::now() < deadline)
            settle(e.job, deadline, true);
}

// Off every window's thread: the orphans, one attempt each in turn, until none is left.
void work()
{
    Registry &r = registry();
    std::unique_lock lock(r.mutex);
    for (;;) {
        std::vector<Entry> turn;
        std::copy_if(r.entries.begin(), r.entries.end(), std::back_inserter(turn),
                     [](const Entry &e) { return e.orphan; });
        if (turn.empty())
            break;
        lock.unlock();
        std::vector<std::uint64_t> done;
        for (Entry &e : turn) {
            const auto now = Clock::now();
            if (now >= e.giveUpAt ||
                settle(e.job, std::min(now + kAttempt, e.giveUpAt), Clock::now() >= e.giveUpAt))
                done.push_back(e.ticket);
        }
        lock.lock();
        for (const Entry &e : turn)
            for (Entry &kept : r.entries)
                if (kept.ticket == e.ticket)
                    kept.job.id = std::max(kept.job.id, e.job.id);
        std::erase_if(r.entries, [&done](const Entry &e) {
            return std::find(done.begin(), done.end(), e.ticket) != done.end();
        });
        r.wake.wait_for(lock, kPause);
    }
    r.working = false;
}

} // namespace

State JobReaper::stateOf(MadeJob &job, Clock::time_point deadline,
                         const std::atomic_bool &abandoned)
{
    const CupsConnection c(job.server, job.port, deadline, abandoned);
    if (!c.http())
        return State::Unknown;
    if (job.id <= 0) {
        const int found = findByUuid(c, job);
        if (found < 0)
            return State::Unknown;
        if (found == 0)
            return State::Missing;
        job.id = found;
    }
    ipp_t *request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, job.id);
    static const char *const wanted[] = {"job-state", "job-uuid"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    const Response response = ask(c, request, "/jobs/");
    if (!response)
        return State::Unknown;
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return State::Missing;
    ipp_attribute_t *a = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    if (failed(cupsLastError()) || !a)
        return State::Unknown;
    // A scheduler started afresh numbers its jobs from 1 again: the number alone may now name
    // someone else's job.
    ipp_attribute_t *uuid = ippFindAttribute(response.get(), "job-uuid", IPP_TAG_URI);
    const char *theirs = uuid ? ippGetString(uuid, 0, nullptr) : nullptr;
    if (!theirs || job.uuid != theirs)
        return State::Missing;
    switch (ippGetInteger(a, 0)) {
    case IPP_JSTATE_HELD:
        return State::Held;
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_ABORTED:
        return State::Ended;
    default:
        return State::Released;
    }
}

std::uint64_t JobReaper::watch(const MadeJob &job, std::chrono::milliseconds exitBound)
{
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(cancelAtExit); });
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    r.exitBound = exitBound;
    r.entries.push_back({r.next, job, false, {}});
    return r.next++;
}

void JobReaper::setId(std::uint64_t ticket, int id)
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    for (Entry &e : r.entries)
        if (e.ticket == ticket)
            e.job.id = id;
}

void JobReaper::forget(std::uint64_t ticket)
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [ticket](const Entry &e) { return e.ticket == ticket; });
}

void JobReaper::reap(std::uint64_t ticket, std::chrono::milliseconds retryFor)
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    for (Entry &e : r.entries)
        if (e.ticket == ticket) {
            e.orphan = true;
            e.giveUpAt = Clock::now() + retryFor;
        }
    if (r.working) {
        r.wake.notify_all();
        return;
    }
    try {
        std::thread(work).detach();
        r.working = true;
    } catch (const std::system_error &) {
        // No thread to be had: the exit still cancels what is held.
    }
}
