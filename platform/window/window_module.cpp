#include "platform/window/window_module.h"

#include "platform/window/shared_object_check.h"

#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <string>
#include <unistd.h>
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

// The folder of the running executable, never the working folder or a
// search path: the module is trusted as the executable is.
std::string executable_folder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

WindowHostLoad no_window(NoWindow lack, std::string why_not)
{
    return WindowHostLoad { nullptr, lack, std::move(why_not) };
}

std::string last_load_error(const char* fallback)
{
    const char* why = ::dlerror();
    return why != nullptr ? why : fallback;
}

} // namespace

WindowHostLoad load_window_host(const WindowOptions& options)
{
    if (!window_possible()) {
        return no_window(
            NoWindow::no_display_server, "no display server (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    const std::string folder = executable_folder();
    const std::optional<ElfTarget> own_target = own_elf_target();
    if (folder.empty() || !own_target) {
        return no_window(NoWindow::unavailable, "the executable's own file cannot be read");
    }
    // Beside the binary in the build tree, in the library folder once
    // installed; both are found from the binary's own place.
    std::string path = folder + window_module_file;
    if (::access(path.c_str(), F_OK) != 0) {
        path = folder + VORDEL_MODULE_DIR_FROM_BINARY + "/" + window_module_file;
    }
    if (::access(path.c_str(), F_OK) != 0) {
        return no_window(NoWindow::unavailable, "the window module " + path + " is missing");
    }
    if (const auto flaw = shared_object_file_flaw(path, *own_target)) {
        return no_window(
            NoWindow::damaged_module, "the window module " + path + " cannot be loaded: " + *flaw);
    }
    // The module's code runs until the process ends, so it is never unloaded.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        return no_window(NoWindow::unavailable, last_load_error("the window module does not load"));
    }
    const auto create = reinterpret_cast<CreateWindowHost>(::dlsym(module, window_module_entry));
    if (create == nullptr) {
        return no_window(NoWindow::unavailable, last_load_error("the window module has no entry"));
    }
    WindowRequest request { .options = options };
    std::unique_ptr<Host> host { create(request) };
    if (!host) {
        const auto error = reinterpret_cast<WindowSystemError>(::dlsym(module, window_system_error));
        const char* why = error != nullptr ? error() : nullptr;
        if (request.server_silent && why != nullptr) {
            return no_window(NoWindow::silent_server, why);
        }
        return no_window(NoWindow::unavailable,
            std::string { "the window system gives none" }
                + (why != nullptr && *why != '\0' ? std::string { " (" } + why + ")" : ""));
    }
    return WindowHostLoad { std::move(host), NoWindow::none, {} };
}

} // namespace vordel::platform
