#include "platform/window/window_module.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace vordel::platform {

namespace {

using CreateWindowHost = Host* (*)(bool say_why_not);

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

} // namespace

std::unique_ptr<Host> load_window_host(bool say_why_not)
{
    const std::string folder = executable_folder();
    // The module's code runs until the process ends, so it is never unloaded.
    void* module
        = folder.empty() ? nullptr : ::dlopen((folder + window_module_file).c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto create = module == nullptr
        ? nullptr
        : reinterpret_cast<CreateWindowHost>(::dlsym(module, window_module_entry));
    if (create == nullptr) {
        if (say_why_not) {
            const char* why = ::dlerror();
            std::fprintf(
                stderr, "vordel: no window: %s\n", why != nullptr ? why : "the window module is missing");
        }
        return nullptr;
    }
    return std::unique_ptr<Host> { create(say_why_not) };
}

} // namespace vordel::platform
