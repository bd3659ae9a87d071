#pragma once

#include "runtime/pace/machines.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vordel::runtime {

// What the program module tells the run time about itself.
struct ModuleDescriptor {
    std::array<char, 8> module_name {}; // padded with spaces
    const std::uint16_t* line_table { nullptr }; // none: no report names a line
    void (*entry)() { nullptr };
    std::uint16_t static_data_bytes { 0 }; // its variables and constant texts
    std::uint16_t frame_bytes { 0 }; // what its routine needs on the stack
};

// Where the run time places the program module's code: the first number of
// every error report's address.
inline constexpr std::uint16_t program_code_base = 0x1000;

inline constexpr std::uint8_t fatal_exit_status = 255;

// What the run is asked for besides its program.
struct RunRequest {
    // The end has the host save a snapshot of the screen under this name,
    // just before the display is given back; none when it is empty.
    std::string_view snapshot_path;
    // The machine whose pace the drawing keeps, and a whole multiple of its
    // speed.
    runtime::pace::Machine pace { runtime::pace::Machine::none };
    std::uint32_t pace_speed { 1 };
};

// The process entry: start-up, then the program, once. Never returns.
[[noreturn]] void start_program(const ModuleDescriptor& module, RunRequest request = {});
// Start-up alone, for a caller that drives the services itself.
void start_up(const ModuleDescriptor& module, RunRequest request = {});

// The one orderly end. Never returns.
[[noreturn]] void end_program();
// The end steps with a given exit status (the fatal path's 255).
[[noreturn]] void end_program_with_status(std::uint8_t status);
// The fault path of the run time's own foundation: exit status 255.
[[noreturn]] void report_fatal_error(std::uint8_t code);

} // namespace vordel::runtime
