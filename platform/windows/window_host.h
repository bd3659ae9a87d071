#pragma once

#include "platform/host.h"
#include "platform/key_code.h"
#include "platform/window/window_options.h"
#include "platform/window/window_scaling.h"
#include "platform/windows/snapshot_file.h"
#include "platform/windows/windows_process.h"
#include "platform/windows/windows_settings.h"
#include "platform/windows/windows_streams.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace vordel::platform {

// A desktop window on the Win32 API shows the screen as the PC's monitor
// did, 4:3, letterboxed and sharp, and its keyboard is the PC's: keys are
// read by their scan codes. The window is made, hidden, when the host is
// chosen; it appears when the program takes the screen over, or when it
// first asks for a key, which can come from nowhere else. Closing it ends
// the run in order, as the end of redirected input does.
class Win32WindowHost final : public Host, DisplayDevice, KeyboardDevice, WindowsProcess {
public:
    // Empty when the desktop gives no window.
    static std::unique_ptr<Win32WindowHost> create(const WindowOptions& options);
    ~Win32WindowHost() override;
    Win32WindowHost(const Win32WindowHost&) = delete;
    Win32WindowHost& operator=(const Win32WindowHost&) = delete;

    HostRoles roles() override { return { *this, *this, streams_, settings_, *this, snapshot_ }; }

    DisplayInfo display_found() override { return DisplayInfo {}; }
    void attach_display(const VideoMemory& display) override { attached_ = &display; }
    void display_take_over(const VideoMemory& display) override;
    bool display_refresh(const VideoMemory& display) override;
    void display_show(const VideoMemory& display) override;
    // Until the window shows the screen, console output goes to the console.
    void console_echo(std::uint8_t byte) override
    {
        if (shown_ == nullptr) {
            streams_.stream_write({ &byte, 1 });
        }
    }

    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override { return closed_; }
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;
    PaceWait idle_until(std::uint64_t deadline_ns) override;

    // The window procedure's work, for the messages the host handles; false
    // for those left to the system.
    bool handle_message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result);

private:
    explicit Win32WindowHost(WindowOptions options);
    bool open_hidden();
    void show_for_keys();
    // Handles what arrived, waiting up to wait_ms for the first message,
    // the console's close, or the event given (a byte read from a pipe).
    void pump_messages(unsigned long wait_ms, void* or_event = nullptr);
    void key_message(std::uintptr_t virtual_key, std::intptr_t lparam, bool key_up);
    WindowsStreams::Waiting while_reading_input(void* byte_read_event);
    void close_requested();
    void toggle_full_screen();
    void save_snapshot();
    bool can_draw() const { return window_ != nullptr && shown_ != nullptr && !closed_; }
    // The frame enlarged by whole pixels, then shown in the picture's place.
    void draw(const VideoMemory& display);
    void paint(void* device_context);
    void before_exit() override;

    WindowOptions options_;
    WindowsStreams streams_ { [this](
                                  void* byte_read_event) { return while_reading_input(byte_read_event); } };
    WindowsSettings settings_;
    WindowsFileSnapshot snapshot_;
    const VideoMemory* attached_ { nullptr };
    void* window_ { nullptr }; // the HWND
    const VideoMemory* shown_ { nullptr }; // the video memory, once taken over
    // The frame enlarged by whole pixels, 32-bit BGR rows top down.
    std::vector<std::uint32_t> prescaled_;
    PixelSize prescaled_size_ {};
    std::deque<KeyCode> keys_;
    bool closed_ { false };
    bool finish_asked_ { false }; // the finishing chord, while a paced drawing waits
    bool full_screen_ { false };
    // The window's style and place before full screen, to go back to.
    std::intptr_t windowed_style_ { 0 };
    std::vector<std::uint8_t> windowed_placement_;
    std::uint64_t last_frame_ms_ { 0 };
};

} // namespace vordel::platform
