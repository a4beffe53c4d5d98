#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : m_read(std::async(std::launch::async, [] { FcInit(); })) {}

void FontWarmUp::wait()
{
    if (m_read.valid())
        m_read.get();
}
