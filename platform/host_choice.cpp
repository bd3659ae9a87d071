#include "platform/host_choice.h"

#include "platform/headless_host.h"
#include "platform/window_host.h"

#include <cstdlib>
#include <string_view>

namespace vordel::platform {

std::unique_ptr<Host> choose_host()
{
    const char* variable = std::getenv("VORDEL_DISPLAY");
    const std::string_view wanted = variable == nullptr ? std::string_view {} : variable;
    // Unset, the window comes first, when the session has a display server.
    if (wanted == "window" || wanted.empty()) {
        if (auto window = WindowHost::create(wanted == "window")) {
            return window;
        }
    }
    return std::make_unique<HeadlessHost>();
}

} // namespace vordel::platform
