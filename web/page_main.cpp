// The page's start: the browser host, a monochrome display when the page's
// address asks for one (handed over as VORDEL_DISPLAY, the entry the
// program's other start reads), then the run time, at the pace the address
// asks for (VORDEL_PACE) and with the snapshot it asks for at the end
// (VORDEL_SNAPSHOT), downloaded.
#include "app/pace_value.h"
#include "app/picture_program.h"
#include "frame/startup.h"
#include "platform/browser/browser_host.h"
#include "platform/browser/page_calls.h"
#include "platform/display.h"
#include "platform/host.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A value the page cannot take is said on its status line, and the drawing
// goes as fast as the browser allows.
vordel::app::PaceValue address_pace()
{
    const char* value = std::getenv("VORDEL_PACE");
    if (value == nullptr) {
        return {};
    }
    if (const auto pace = vordel::app::pace_named(value)) {
        return *pace;
    }
    const std::string said = "The address's pace=" + std::string { value } + " " + vordel::app::pace_refusal()
        + ": the picture is drawn at once.";
    vordel_page_say_setting(said.data(), said.size());
    return {};
}

} // namespace

int main()
{
    using namespace vordel;
    const char* display = std::getenv("VORDEL_DISPLAY");
    const bool mono = display != nullptr && std::string_view { display } == "mono";
    static platform::BrowserHost host { mono ? platform::monochrome_display() : platform::DisplayInfo {} };
    platform::install_host(host);
    const char* snapshot = std::getenv("VORDEL_SNAPSHOT");
    const app::PaceValue pace = address_pace();
    runtime::start_program(app::picture_module(),
        { .snapshot_path = snapshot != nullptr ? snapshot : "",
            .pace = pace.machine,
            .pace_speed = pace.speed });
}
