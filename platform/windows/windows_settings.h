#pragma once

#include "platform/platform_settings.h"

namespace vordel::platform {

// The platform settings of a Windows process. There is no platform version
// and the memory is never short; break checking is whether Ctrl+C and
// Ctrl+Break end the run (a console control handler takes them while it is
// off); the faults are the processor's exceptions, taken by a vectored
// handler before any frame's own.
class WindowsSettings : public PlatformSettings {
public:
    std::optional<PlatformVersion> platform_version() override { return std::nullopt; }
    std::size_t memory_available() override { return 0x10000; }
    bool display_detected() override { return true; }
    bool break_check() override { return break_check_; }
    void set_break_check(bool on) override;
    void pause_delay() override;
    void install_fault_handlers(FaultHandler handler) override;
    void restore_fault_handlers() override;

private:
    bool break_check_ { true };
};

} // namespace vordel::platform
