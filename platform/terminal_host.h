#pragma once

#include "platform/host.h"
#include "platform/posix_streams.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_layout.h"
#include "platform/terminal_output.h"
#include "platform/terminal_picture.h"

#include <chrono>
#include <memory>

namespace vordel::platform {

// The screen shown on a text terminal, for a program started where no window
// can open (over SSH, on a console). The picture goes to standard output's
// terminal, else to the controlling terminal, so that a redirected standard
// output still leaves the screen in view; key presses come from standard
// input when that is a terminal.
class TerminalHost final : public Host {
public:
    enum class Kind : std::uint8_t {
        colour = 0, // the best picture the terminal can show
        mono = 1, // a monochrome text display
    };

    // None when no terminal is reachable.
    static std::unique_ptr<TerminalHost> open(Kind kind);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    DisplayInfo display_found() override;
    void display_take_over(const Display& display) override;
    void display_mode_set(const Display&) override { }
    bool display_refresh(const Display& display) override;
    void display_show(const Display& display) override;

    bool keyboard_is_extended() override { return true; }
    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override;
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;

    // Until the program takes the terminal over, console output is the

    // terminal's own.

    void console_echo(std::uint8_t byte) override;

    bool stream_is_console(Stream stream) override { return streams_.is_console(stream); }
    std::optional<std::uint8_t> stream_read_byte() override { return streams_.read_byte(); }
    void stream_write(std::span<const std::uint8_t> bytes) override { streams_.write(bytes); }

    [[noreturn]] void process_exit(std::uint8_t status) override;

private:
    TerminalHost(int fd, bool own_fd, Kind kind);

    void take_over();
    // Catches up with a resize or a continue after a stop; true when the
    // screen is to be drawn again at once.
    bool catch_up();
    void draw(const Display& display);

    PosixStreams streams_;
    int fd_ { -1 };
    bool own_fd_ { false };
    TerminalSize size_ {};
    TerminalPicture picture_ { TerminalPicture::none };
    bool monochrome_ { false };
    TerminalOutput output_;
    std::unique_ptr<TerminalKeyboard> keyboard_; // none unless standard input is a terminal
    bool taken_over_ { false };
    std::chrono::steady_clock::time_point next_frame_due_ {};
};

} // namespace vordel::platform
