#pragma once
// The platform the program runs on. With Qt's Wayland plugin installed Qt takes Wayland by
// itself, and there a window cannot place itself: the windows would open off centre and the
// questions in a corner. So where an X display is there (DISPLAY set, as in every GNOME, KDE or
// Xfce session through Xwayland) the program runs on it (xcb), unless the user chose a platform
// (QT_QPA_PLATFORM or -platform); on a Wayland session without X, on Wayland; with neither,
// Qt's own choice, which fails with the message of app/PlatformStart.h.

#include <vector>

class PlatformChoice {
public:
    // The platform to hand Qt, or null to leave Qt's own choice. The variables' values, null
    // when unset.
    static const char *choose(int argc, char **argv, const char *qpaPlatform, const char *display,
                              const char *waylandDisplay);

    // The arguments for the application object: argv, with "-platform" and the choice made
    // from the environment added at the end. Lives as long as the application object.
    PlatformChoice(int argc, char **argv);
    int &argc() { return m_argc; }
    char **argv() { return m_argv.data(); }

private:
    int m_argc;
    std::vector<char *> m_argv;
};
