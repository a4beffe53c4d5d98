// Start-up: the command line, read before anything needs a display; then the font
// configuration, read on another thread while the application object reaches the display; the
// application title, the main window (the three others are built at their first use), and the
// event loop, whose start shows the main window.

#include "app/CommandLine.h"
#include "app/FontWarmUp.h"
#include "app/PlatformStart.h"
#include "app/Startup.h"
#include "kit/TApplication.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = handleCommandLine(argc, argv))
        return *status;
    FontWarmUp fonts;
    watchPlatformStart();
    TApplication application(argc, argv);
    endPlatformWatch();
    prepareApplication(application);
    fonts.wait();
    createWindows(application);
    return application.Run();
}
