// Start-up: the command line, read before anything needs a display; then the font
// configuration, read on another thread while the application object reaches the display; the
// application title, the main window (the three others are built at their first use), and the
// event loop, whose start shows the main window.

#include "CommandLine.h"
#include "FontWarmUp.h"
#include "PlatformStart.h"
#include "Startup.h"
#include "TApplication.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = HandleCommandLine(argc, argv))
        return *status;
    FontWarmUp fonts;
    WatchPlatformStart();
    TApplication application(argc, argv);
    EndPlatformWatch();
    PrepareApplication(application);
    fonts.wait();
    CreateWindows(application);
    return application.Run();
}
