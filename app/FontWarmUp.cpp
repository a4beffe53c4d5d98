#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontWarmUp::FontWarmUp()
{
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
