#pragma once

#include "platform/code_page_437.h"
#include "platform/stream_device.h"
#include "platform/video_memory.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vordel::platform {

// What shows the video memory to the user: a window, a terminal, or nothing
// at all. It is handed the video memory alone (the mode, the pixels or text
// cells, the palette); the display record drives it and keeps the rest.
class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;

    // The display as the device finds it at start.
    virtual DisplayInfo display_found() = 0;
    // The video memory this device shows, handed over when the host is
    // installed; it stays where it is for as long as the host is.
    virtual void attach_display(const VideoMemory& /*screen*/) { }
    // From now on the program owns the screen: a window opens, a terminal
    // switches to its own screen. It is given back by the process's exit.
    virtual void display_take_over(const VideoMemory& screen) = 0;
    virtual void display_mode_set(const VideoMemory& /*screen*/) { }
    // The video memory changed. Shows it if a frame is due (a device keeps
    // to its own frame rate); true when it was shown.
    virtual bool display_refresh(const VideoMemory& screen) = 0;
    // Shows the video memory completely, now.
    virtual void display_show(const VideoMemory& screen) = 0;
    // How often the device shows a new frame at most: a paced drawing wakes
    // about that often to show what it drew.
    virtual std::uint64_t frame_interval_ns() const { return 1'000'000'000 / 60; }
    // A byte of console output that the display record received while the
    // device does not show that record (no display at all, or not yet taken
    // over): the device shows it where the user is looking.
    virtual void console_echo(std::uint8_t /*byte*/) { }
    // A report shown on the screen that must outlive it: a device whose
    // screen goes when the display is given back (a terminal's own screen)
    // says it again where the user is left.
    virtual void keep_after_end(std::string_view /*report*/) { }
};

// No display: the screen lives in memory only. Console output can still be
// shown on an echo stream, where the user is looking, as the PC's teletype
// shows it.
class NullDisplay final : public DisplayDevice {
public:
    explicit NullDisplay(DisplayInfo found = DisplayInfo {}, StreamDevice* echo = nullptr)
        : found_ { found }, echo_ { echo }
    {
    }

    DisplayInfo display_found() override { return found_; }
    void display_take_over(const VideoMemory&) override { }
    bool display_refresh(const VideoMemory&) override { return true; }
    // Nothing shows the frames: a paced drawing wakes only to see whether
    // the finishing chord came.
    std::uint64_t frame_interval_ns() const override { return 250'000'000; }
    void display_show(const VideoMemory&) override { }
    void console_echo(std::uint8_t byte) override
    {
        if (echo_ != nullptr) {
            std::string shown;
            append_teletype_shown(shown, byte);
            echo_->stream_write({ reinterpret_cast<const std::uint8_t*>(shown.data()), shown.size() });
        }
    }

private:
    DisplayInfo found_ {};
    StreamDevice* echo_ { nullptr };
};

} // namespace vordel::platform
