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

// The processor faults the run time turns into errors. On this host they
// arrive as SIGFPE: FPE_INTDIV and FPE_INTOVF.
enum class Fault : std::uint8_t { integer_divide = 0, integer_overflow = 1 };
using FaultHandler = void (*)(Fault fault);

// Installs the handler for both faults; the handlers found before the
// first installation are kept for restore_fault_handlers.
void install_fault_handlers(FaultHandler handler);
void restore_fault_handlers();

} // namespace vordel::platform
