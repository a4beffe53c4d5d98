// Start-up: the command line, read before anything needs a display; the scale settings Qt could
// not use dropped; the buses asked on threads of their own, and the font configuration read on
// another, while the application object reaches the display on the platform chosen; the
// application title, the main window (the three others are built at their first use), and the
// event loop, whose start shows the main window.

#include "app/BusProbe.h"
#include "app/CommandLine.h"
#include "app/FontWarmUp.h"
#include "app/PlatformChoice.h"
#include "app/PlatformStart.h"
#include "app/ScaleSettings.h"
#include "app/Startup.h"
#include "kit/TApplication.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = handleCommandLine(argc, argv))
        return *status;
    dropUnusableScaleSettings();
    BusProbe buses;
    FontWarmUp fonts;
    PlatformChoice platform(argc, argv);
    watchPlatformStart();
    TApplication application(platform.argc(), platform.argv());
    endPlatformWatch();
    // Before any window: Qt's screen-reader bridge is made with the first one.
    buses.settle();
    prepareApplication(application);
    fonts.wait();
    createWindows(application);
    return application.Run();
}
