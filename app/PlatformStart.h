#pragma once
// Reaching the display. When Qt finds none (no DISPLAY, a server that does not answer, a
// Wayland session without Qt's Wayland plugin) it writes its English advice and aborts, which
// dumps core. Watched from before the application object is built until it has its platform,
// that failure becomes a French message naming the problem and exit status 1; so does a display
// lost while the program runs.

// Before the application object: takes Qt's messages about its platform.
void watchPlatformStart();
// Once the application object exists: Qt's messages go where they went before, but for the
// loss of the display.
void endPlatformWatch();
