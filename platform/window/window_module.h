#pragma once

#include "platform/host.h"
#include "platform/window/window_options.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vordel::platform {

// The window host lives in a module of its own (platform/posix/host_module.h),
// loaded only when a window is wanted: the window system's libraries take
// several times longer to load than the whole picture takes to draw.
inline constexpr const char* window_module_file = "vordel-window.so";
inline constexpr const char* window_module_entry = "vordel_create_window_host";

// Why no window host was had.
enum class NoWindow : std::uint8_t {
    no_display_server = 1, // the session names none, so the module is not even loaded
    unavailable = 2, // the module is missing or does not load, or gives no window
    damaged_module = 3, // the module's file is not a complete shared object for this machine
    silent_server = 4, // the display server named does not answer
};

struct WindowHostLoad {
    std::unique_ptr<Host> host; // empty: no window
    std::optional<NoWindow> lack {}; // none when there is a host
    std::string why_not; // a phrase, empty when there is a host
};

// The window host, or why there is none; the caller decides what to say.
// The module is loaded only when the session names a display server
// (DISPLAY, WAYLAND_DISPLAY) or the user names SDL's video driver.
[[nodiscard]] WindowHostLoad load_window_host(const WindowOptions& options);

} // namespace vordel::platform
