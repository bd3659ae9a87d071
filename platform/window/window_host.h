#pragma once

#include "platform/host.h"
#include "platform/key_code.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/posix_process.h"
#include "platform/posix/posix_settings.h"
#include "platform/posix/posix_streams.h"
#include "platform/posix/snapshot_file.h"
#include "platform/window/input_watch.h"
#include "platform/window/smooth_picture.h"
#include "platform/window/window_options.h"
#include "platform/window/window_scaling.h"
#include "platform/window/window_start.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace vordel::platform {

// A desktop window shows the screen as the PC's monitor did, 4:3, and its
// keyboard is the PC's. The window is made, hidden, when the host is chosen,
// so that a desktop that cannot give one leaves the choice to another host;
// where the X server has already let a connection in, the window system
// starts on a thread of its own instead, while the program draws into
// memory.
// It appears with its first frame: the complete screen, when the program
// first waits (for a key, which can come from nowhere else, or on its
// input), or the screen being drawn, when the program draws for longer than
// a person waits for a window.
class WindowHost final : public Host, DisplayDevice, KeyboardDevice, PosixProcess {
public:
    // Empty, with a reason on standard error when asked to, if no window can
    // be had: the session names no display server (DISPLAY, WAYLAND_DISPLAY),
    // the server cannot be reached, it gives no renderer. An X server that
    // does not answer within a short deadline counts as absent, and that
    // is always said, once.
    static std::unique_ptr<WindowHost> create(WindowRequest& request);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    HostRoles roles() override { return { *this, *this, streams_, settings_, *this, snapshot_ }; }

    DisplayInfo display_found() override { return DisplayInfo {}; }
    // The window shows itself at the first key asked for, too.
    void attach_display(const VideoMemory& display) override { attached_ = &display; }
    void display_take_over(const VideoMemory& display) override;
    bool display_refresh(const VideoMemory& display) override;
    void display_show(const VideoMemory& display) override;

    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override { return closed_; }
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;
    PaceWait idle_until(std::uint64_t deadline_ns) override;

    // Until the window shows the screen, console output goes to the terminal
    // the program was started from.
    void console_echo(std::uint8_t byte) override
    {
        if (shown_ == nullptr) {
            streams_.stream_write({ &byte, 1 });
        }
    }

    [[noreturn]] void process_exit(std::uint8_t status, std::string_view said_after_give_back) override;

private:
    struct SdlDeleter {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };
    template <typename T>
    using SdlHandle = std::unique_ptr<T, SdlDeleter>;

    explicit WindowHost(WindowOptions options);
    // SDL's start, the window and its renderer, on the start's own thread.
    void start_beside_program();
    // Whether the window system has started, without waiting for it.
    bool started();
    // Until the window system has started; a start that gave no window is
    // said, and closes the keyboard.
    void wait_started();
    bool open_hidden();
    void close_window();
    // Keys can come from nowhere but the window, so asking for one shows it.
    void show_for_keys();
    // Handles what arrived, without waiting.
    void pump_events();
    // Handles what arrived, drawing nothing.
    void handle_pending_events();
    // Sleeps until the window's next event, with no timer but the title
    // message's and at most most_ms (no_end_ms: as long as it takes), then
    // handles what arrived.
    static constexpr int no_end_ms = -1;
    void wait_for_event(int most_ms = no_end_ms);
    void handle(const SDL_Event& event);
    void handle_key(const SDL_Event& event);
    std::optional<KeyCode> take_oldest_key();
    void close_requested();
    // While the program waits on redirected input, the window keeps up with
    // its events; its close ends the wait, as the end of the input does.
    PosixStreams::Waiting while_reading_input();
    void toggle_full_screen();
    void save_snapshot();
    // Says something where a desktop user looks, in the title, for a few
    // seconds.
    void say_in_title(const std::string& message);
    void end_title_message_when_due();
    bool can_draw() const { return renderer_ != nullptr && shown_ != nullptr && !closed_; }
    // The frame, from the video memory to the window.
    void draw(const VideoMemory& display);
    void compose(const VideoMemory& display);

    WindowOptions options_;
    // The window system's start, while it runs beside the program, and what
    // it alone touches meanwhile: the probe's connection, SDL's reason for
    // giving no window.
    std::unique_ptr<WindowStart> start_;
    FileDescriptor probe_connection_ { -1 };
    std::string start_failure_;
    PosixStreams streams_ { [this] { return while_reading_input(); } };
    PosixSettings settings_;
    FileSnapshot snapshot_;
    const VideoMemory* attached_ { nullptr };
    // Destroyed in reverse order: the texture before its renderer, the
    // renderer before its window.
    SdlHandle<SDL_Window> window_;
    SdlHandle<SDL_Renderer> renderer_;
    SdlHandle<SDL_Texture> picture_texture_; // the frame enlarged to the picture
    PixelSize picture_texture_size_ {};
    SmoothPicture smooth_picture_;
    PixelSize frame_size_ {};
    PixelSize texture_limit_ {};
    const VideoMemory* shown_ { nullptr }; // the video memory, once taken over
    std::chrono::steady_clock::time_point taken_over_at_ {};
    bool window_shown_ { false }; // the window appeared, with its first frame
    std::deque<KeyCode> keys_; // key presses not yet taken, oldest first
    bool closed_ { false };
    bool finish_asked_ { false }; // the finishing chord, while a paced drawing waits
    bool redraw_due_ { false }; // the window lost its picture (exposed, resized, reset)
    std::uint64_t last_frame_ms_ { 0 };
    std::uint64_t title_message_until_ms_ { 0 }; // 0: the title is the program's name alone
    // Made at the first wait on redirected input; it wakes the window's
    // event wait, and so goes before SDL does.
    std::unique_ptr<InputWatch> input_watch_;
};

} // namespace vordel::platform
