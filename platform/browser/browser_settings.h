#pragma once

#include "platform/platform_settings.h"

namespace vordel::platform {

// The page's settings: no platform version, memory never short, no break
// key to check (the setting is kept, and nothing acts on it), and no
// processor faults to catch, since the run time divides no integers of its
// own. The pause gives the browser its turn while it lasts.
class BrowserSettings final : public PlatformSettings {
public:
    std::optional<PlatformVersion> platform_version() override { return std::nullopt; }
    std::size_t memory_available() override { return 0x10000; }
    bool display_detected() override { return true; }
    bool break_check() override { return break_check_; }
    void set_break_check(bool on) override { break_check_ = on; }
    void pause_delay() override;
    void install_fault_handlers(FaultHandler) override { }
    void restore_fault_handlers() override { }

private:
    // The same pause as on every other host: the last keys settle first.
    static constexpr int pause_delay_ms = 250;

    bool break_check_ { false };
};

} // namespace vordel::platform
