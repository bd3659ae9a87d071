#pragma once

#include "platform/platform_settings.h"

namespace vordel::platform {

// The platform settings of the POSIX process that every real host runs in.
// There is no platform version and the memory is never short; break
// checking is the console terminal's signal keys and the handling of
// SIGINT; the faults are SIGFPE. SIGXFSZ is ignored from the start.
class PosixSettings : public PlatformSettings {
public:
    PosixSettings();

    std::optional<PlatformVersion> platform_version() override { return std::nullopt; }
    std::size_t memory_available() override { return 0x10000; }
    bool display_detected() override { return true; }
    bool break_check() override;
    void set_break_check(bool on) override;
    void pause_delay() override;
    void install_fault_handlers(FaultHandler handler) override;
    void restore_fault_handlers() override;
};

} // namespace vordel::platform
