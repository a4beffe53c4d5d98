#pragma once
// The font configuration (fontconfig's files under /etc/fonts and the user's own, parsed into
// its tables) is the largest single cost of the first text any program shows, and nothing in it
// needs the display. It is read on a second core while the application object connects to the
// X server; the windows wait for it before they measure their first text.

#include <future>

class FontWarmUp {
public:
    FontWarmUp();
    // Returns once the configuration is read. Without the wait, the first text would read a
    // second copy of it in parallel, and the work done here would be lost.
    void wait();

private:
    std::future<void> m_read;
};
