// The page's start: the browser host, a monochrome display when the page's
// address asks for one (handed over as VORDEL_DISPLAY, the entry the
// program's other start reads), then the run time, with the snapshot the
// address asks for at the end (VORDEL_SNAPSHOT), downloaded.
#include "app/picture_program.h"
#include "frame/startup.h"
#include "platform/browser/browser_host.h"
#include "platform/display.h"
#include "platform/host.h"

#include <cstdlib>
#include <string_view>

int main()
{
    using namespace vordel;
    const char* display = std::getenv("VORDEL_DISPLAY");
    const bool mono = display != nullptr && std::string_view { display } == "mono";
    static platform::BrowserHost host { mono ? platform::monochrome_display() : platform::DisplayInfo {} };
    platform::install_host(host);
    const char* snapshot = std::getenv("VORDEL_SNAPSHOT");
    runtime::start_program(app::picture_module(), { .snapshot_path = snapshot != nullptr ? snapshot : "" });
}
