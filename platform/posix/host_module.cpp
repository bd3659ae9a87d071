#include "platform/posix/host_module.h"

#include "platform/posix/shared_object_check.h"

#include <dlfcn.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace vordel::platform {

namespace {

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

ModuleEntry no_entry(ModuleFault fault, std::string why_not)
{
    return ModuleEntry { nullptr, nullptr, fault, std::move(why_not) };
}

std::string last_load_error(const std::string& fallback)
{
    const char* why = ::dlerror();
    return why != nullptr ? why : fallback;
}

} // namespace

ModuleEntry load_module_entry(std::string_view what, const char* file_name, const char* entry_name)
{
    const std::string module_named { what };
    const std::string folder = executable_folder();
    const std::optional<ElfTarget> own_target = own_elf_target();
    if (folder.empty() || !own_target) {
        return no_entry(ModuleFault::unavailable, "the executable's own file cannot be read");
    }
    // Beside the binary in the build tree, in the library folder once
    // installed; both are found from the binary's own place.
    std::string path = folder + file_name;
    if (::access(path.c_str(), F_OK) != 0) {
        path = folder + VORDEL_MODULE_DIR_FROM_BINARY + "/" + file_name;
    }
    if (::access(path.c_str(), F_OK) != 0) {
        return no_entry(ModuleFault::unavailable, "the " + module_named + " " + path + " is missing");
    }
    if (const auto flaw = shared_object_file_flaw(path, *own_target)) {
        return no_entry(
            ModuleFault::damaged, "the " + module_named + " " + path + " cannot be loaded: " + *flaw);
    }
    // Lazy binding for the libraries the module brings (a window system's are
    // some fifty, with thousands of functions the host never calls); the
    // module is linked to bind its own references at once, so a reference
    // that cannot be met still refuses it here.
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        return no_entry(ModuleFault::unavailable, last_load_error("the " + module_named + " does not load"));
    }
    void* entry = ::dlsym(module, entry_name);
    if (entry == nullptr) {
        return no_entry(ModuleFault::unavailable, last_load_error("the " + module_named + " has no entry"));
    }
    return ModuleEntry { module, entry, std::nullopt, {} };
}

void* module_symbol(const ModuleEntry& loaded, const char* name)
{
    return loaded.module != nullptr ? ::dlsym(loaded.module, name) : nullptr;
}

} // namespace vordel::platform
