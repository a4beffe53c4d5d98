// Start-up: the application title, the four windows created once in this order, then the event
// loop, whose start shows the main window.

#include "Startup.h"
#include "TApplication.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    PrepareApplication(application);
    CreateWindows(application);
    return application.Run();
}
