#pragma once
// PrintLimits: how long a print waits for the printing system, in one place. The program keeps
// the defaults; the tests shorten them (setPrintLimits) so that a scheduler that does not answer
// costs them seconds, not the user's quarter of a minute.

#include <chrono>

struct PrintLimits {
    // To find the default printer.
    std::chrono::milliseconds lookup{5000};
    // To hand the document over, the last fifth of it kept for asking the job's state again on
    // a fresh connection when the hand-off failed after the release was sent.
    std::chrono::milliseconds handOff{15000};
    // How long a job the program made and did not complete is tried again, off the window's
    // thread, until it is found and cancelled.
    std::chrono::milliseconds cancelRetry{60000};
    // What the program's exit allows itself for cancelling those still held.
    std::chrono::milliseconds exitCancel{3000};
};

// The limits every print uses from then on; the defaults unless set.
const PrintLimits &printLimits();
void setPrintLimits(const PrintLimits &limits);
