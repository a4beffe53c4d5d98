/*
 * Settles the platform by the first rule that applies, then builds an argument list carrying the
 * result. choose() takes the environment's values as parameters, so its answer depends on nothing
 * else. The list copies argv's pointers, not its strings, which must therefore outlive it.
 */
#include "app/PlatformChoice.h"

#include <cstdlib>
#include <cstring>

namespace {
// A variable set to nothing counts as unset.
bool set(const char *value) { return value && *value; }

// Qt's own spelling of the option, with one dash or two.
bool isPlatformOption(const char *argument)
{
    if (argument[0] == '-' && argument[1] == '-')
        ++argument;
    return std::strcmp(argument, "-platform") == 0;
}

// Qt keeps pointers to its arguments, and may reorder them.
char g_platformOption[] = "-platform";
char g_xcb[] = "xcb";
char g_wayland[] = "wayland";
} // namespace

const char *PlatformChoice::choose(int argc, char **argv, const char *qpaPlatform,
                                   const char *display, const char *waylandDisplay)
{
    if (set(qpaPlatform))
        return nullptr;
    for (int i = 1; i < argc; ++i)
        if (isPlatformOption(argv[i]))
            return nullptr;
    if (set(display))
        return g_xcb;
    if (set(waylandDisplay))
        return g_wayland;
    return nullptr;
}

PlatformChoice::PlatformChoice(int argc, char **argv) : m_argc(argc), m_argv(argv, argv + argc)
{
    const char *platform = choose(argc, argv, std::getenv("QT_QPA_PLATFORM"),
                                  std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (platform) {
        m_argv.push_back(g_platformOption);
        // Comparing addresses is enough, since choose() returns one of these two arrays or null.
        m_argv.push_back(platform == g_xcb ? g_xcb : g_wayland);
        m_argc += 2;
    }
    // Keeps argv[argc] null, as in main(); m_argc does not count it.
    m_argv.push_back(nullptr);
}
