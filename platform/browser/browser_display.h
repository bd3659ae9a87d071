#pragma once

#include "platform/display_device.h"

namespace vordel::platform {

// The page's canvas: each frame is handed to the page's script as RGB,
// which draws it sharp at the 4:3 shape. The canvas is there from the
// start, so the take-over has nothing to open.
class BrowserDisplay final : public DisplayDevice {
public:
    explicit BrowserDisplay(DisplayInfo found) : found_ { found } { }

    DisplayInfo display_found() override { return found_; }
    void display_take_over(const VideoMemory&) override { taken_over_ = true; }
    // A frame is due once the canvas has drawn the one handed before: the
    // browser draws on its own frames, so one handed sooner would never be
    // seen, and while the program runs without a wait none is drawn at all.
    bool display_refresh(const VideoMemory& display) override;
    void display_show(const VideoMemory& display) override;
    // Before the take-over the canvas does not show the record yet: what the
    // console writes then (the start's message) goes to the browser's
    // console.
    void console_echo(std::uint8_t byte) override;

private:
    DisplayInfo found_ {};
    bool taken_over_ { false };
};

} // namespace vordel::platform
