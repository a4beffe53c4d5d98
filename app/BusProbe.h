#pragma once
// Start-up never waits for a bus. Qt's screen-reader bridge, made while the first window is
// built, asks the session bus whether the accessibility bus launcher (org.a11y.Bus) is there, asks
// the launcher whether a screen reader is on and where the accessibility bus is, and connects to
// that bus (its address also comes from the X root window's AT_SPI_BUS): every step synchronous,
// on the user-interface thread, and each waits 25 s for an answer that does not come, or for ever
// on a bus that takes the connection and never authenticates it. A stopped or hung bus would
// keep the window from showing for minutes.
//
// The probe asks the same questions on threads of its own, from before the application object
// exists, and the start-up waits for its answers until a deadline (kBound after the probe
// began). A bus that has not answered by then (for the session bus: it or the launcher on it) is
// given to Qt as a connection that fails at once, under the name Qt looks its connection up by
// (its default session bus, the accessibility bus "a11y"): the bridge finds it failed and goes on
// without it, for the life of the process. A bus that answered is left to Qt, which connects to
// it itself. A thread still waiting on a hung bus
// is left to wait; it holds nothing the program uses.

#include <chrono>
#include <memory>

class BusProbe {
public:
    static constexpr std::chrono::milliseconds kBound{1000};

    // Starts asking the session bus.
    BusProbe();

    // Once the application object exists and before any window: waits for the answers until
    // the deadline, asks the accessibility bus of the X root window too, and gives Qt the failed
    // connections in place of the buses that did not answer.
    void settle();

private:
    struct Answers;
    std::shared_ptr<Answers> m_answers;
    std::chrono::steady_clock::time_point m_deadline;
};
