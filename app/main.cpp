// Start-up: the command line, read before anything needs a display; then the application
// title, the four windows created once in this order, and the event loop, whose start shows the
// main window.

#include "CommandLine.h"
#include "PlatformStart.h"
#include "Startup.h"
#include "TApplication.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = HandleCommandLine(argc, argv))
        return *status;
    WatchPlatformStart();
    TApplication application(argc, argv);
    EndPlatformWatch();
    PrepareApplication(application);
    CreateWindows(application);
    return application.Run();
}
