#pragma once

#include "platform/display_device.h"

#include <chrono>

namespace vordel::platform {

// The page's canvas: each frame is handed to the page's script as RGB,
// which draws it sharp at the 4:3 shape. The canvas is there from the
// start, so the take-over has nothing to open.
class BrowserDisplay final : public DisplayDevice {
public:
    explicit BrowserDisplay(DisplayInfo found) : found_ { found } { }

    DisplayInfo display_found() override { return found_; }
    void display_take_over(const VideoMemory&) override { taken_over_ = true; }
    bool display_refresh(const VideoMemory& display) override;
    void display_show(const VideoMemory& display) override;
    // Before the take-over the canvas does not show the record yet: what the
    // console writes then (the start's message) goes to the browser's
    // console.
    void console_echo(std::uint8_t byte) override;

private:
    using Clock = std::chrono::steady_clock;

    // The browser paints at most once a frame of its own, so a frame
    // handed sooner would never be seen.
    static constexpr auto frame_interval = std::chrono::milliseconds { 16 };

    DisplayInfo found_ {};
    bool taken_over_ { false };
    Clock::time_point last_shown_ {};
};

} // namespace vordel::platform
