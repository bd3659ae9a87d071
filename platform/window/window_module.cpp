#include "platform/window/window_module.h"

#include "platform/posix/host_module.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace vordel::platform {

namespace {

using CreateWindowHost = Host* (*)(WindowRequest& request);
using WindowSystemError = const char* (*)();

// The module says nothing itself: the reason its window system gave for
// refusing a window is still there to be asked for, by its own name.
constexpr const char* window_system_error = "SDL_GetError";

bool named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The variables that name a display server, and the one by which the user
// picks SDL's video driver, which the window host honours.
bool window_possible()
{
    return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER");
}

WindowHostLoad no_window(NoWindow lack, std::string why_not)
{
    return WindowHostLoad { nullptr, lack, std::move(why_not) };
}

} // namespace

WindowHostLoad load_window_host(const WindowOptions& options)
{
    if (!window_possible()) {
        return no_window(
            NoWindow::no_display_server, "no display server (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    ModuleEntry loaded = load_module_entry("window module", window_module_file, window_module_entry);
    if (loaded.entry == nullptr) {
        return no_window(
            loaded.fault == ModuleFault::damaged ? NoWindow::damaged_module : NoWindow::unavailable,
            std::move(loaded.why_not));
    }
    WindowRequest request { .options = options };
    std::unique_ptr<Host> host { reinterpret_cast<CreateWindowHost>(loaded.entry)(request) };
    if (!host) {
        const auto error = reinterpret_cast<WindowSystemError>(module_symbol(loaded, window_system_error));
        const char* why = error != nullptr ? error() : nullptr;
        if (request.server_silent && why != nullptr) {
            return no_window(NoWindow::silent_server, why);
        }
        return no_window(NoWindow::unavailable,
            std::string { "the window system gives none" }
                + (why != nullptr && *why != '\0' ? std::string { " (" } + why + ")" : ""));
    }
    return WindowHostLoad { std::move(host), std::nullopt, {} };
}

} // namespace vordel::platform
