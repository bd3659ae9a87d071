#pragma once

#include "platform/host.h"

#include <memory>

namespace vordel::platform {

// The window host lives in a module of its own, loaded only when a window
// is wanted: the window system's libraries take several times longer to
// load than the whole picture takes to draw, and the other hosts never need
// them. The module sits beside the executable.
inline constexpr const char* window_module_file = "vordel-window.so";
inline constexpr const char* window_module_entry = "vordel_create_window_host";

// The window host, or empty (with a reason on standard error when asked to)
// when the module or a window cannot be had.
std::unique_ptr<Host> load_window_host(bool say_why_not);

} // namespace vordel::platform
