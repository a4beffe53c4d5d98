#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <system_error>

FontWarmUp::FontWarmUp()
{
    // What the thread allocates is the configuration the main thread then uses for the life of
    // the program: in the main heap, where the program with no second thread has it, not in an
    // arena of the thread's own that stays mostly empty once it has ended (0.1 MiB of RssAnon).
    mallopt(M_ARENA_MAX, 1);
    // A machine out of threads starts the program without the head start: the first text reads
    // the configuration itself.
    try {
        m_read = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error &) {
    }
}

void FontWarmUp::wait()
{
    if (m_read.valid())
        m_read.get();
}
