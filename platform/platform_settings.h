#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vordel::platform {

// The platform's version, where it has one.
struct PlatformVersion {
    std::uint8_t major { 0 };
    std::uint8_t minor { 0 };
};

// The processor faults the run time turns into errors.
enum class Fault : std::uint8_t { integer_divide = 0, integer_overflow = 1 };
using FaultHandler = void (*)(Fault fault);

// The platform settings that start-up reads, changes and puts back.
class PlatformSettings {
public:
    virtual ~PlatformSettings() = default;

    // The platform's version; a platform without one passes every check.
    virtual std::optional<PlatformVersion> platform_version() = 0;
    // Bytes the process may give its data segment.
    virtual std::size_t memory_available() = 0;
    // Whether the display adapter and the machine could be set up.
    virtual bool display_detected() = 0;
    // Break checking. While it is off, the break key is a key like any
    // other and an interrupt from outside does not end the program.
    virtual bool break_check() = 0;
    virtual void set_break_check(bool on) = 0;
    // The short pause before the program's last key is read.
    virtual void pause_delay() = 0;
    // Installs the handler for both faults; the handlers found before the
    // first installation are kept for restore_fault_handlers.
    virtual void install_fault_handlers(FaultHandler handler) = 0;
    virtual void restore_fault_handlers() = 0;
};

} // namespace vordel::platform
