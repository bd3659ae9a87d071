#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vordel::platform {

// A host whose libraries no other host needs lives in a module of its own,
// loaded only when that host is wanted, so that a run which never uses it
// neither maps those libraries nor runs their start-up. The module sits
// beside the executable in the build tree, and in the library folder once
// installed.

// Why a module's entry was not had.
enum class ModuleFault : std::uint8_t {
    unavailable = 1, // the file is missing, or the dynamic loader refuses it, or it lacks the entry
    damaged = 2, // the file is not a complete shared object for this machine
};

struct ModuleEntry {
    void* module { nullptr }; // the loaded module, never unloaded: its code runs until the end
    void* entry { nullptr }; // the entry's address; empty when there is none
    std::optional<ModuleFault> fault {}; // none when there is an entry
    std::string why_not; // a phrase naming the module's file, empty when there is an entry
};

// The module `file_name` loaded and its entry `entry_name` found. `what`
// names the module in the phrase (e.g. "window module"). The file is
// loaded only when shared_object_check.h finds it a complete shared object
// for this machine: a truncated one would end the process with SIGBUS, and
// a FIFO in its place would block.
[[nodiscard]] ModuleEntry load_module_entry(
    std::string_view what, const char* file_name, const char* entry_name);

// Another name of a loaded module; empty when it has none.
[[nodiscard]] void* module_symbol(const ModuleEntry& loaded, const char* name);

} // namespace vordel::platform
