#pragma once

#include "platform/host.h"
#include "platform/posix_streams.h"
#include "platform/terminal_keyboard.h"

#include <memory>

namespace vordel::platform {

// No display at all: the screen lives in memory only (a snapshot can still
// show it). Key presses come from the console terminal if there is one.
class HeadlessHost final : public Host {
public:
    // The display kept in memory: a colour one, or a monochrome text one.
    explicit HeadlessHost(DisplayInfo found = DisplayInfo {});

    DisplayInfo display_found() override;
    void display_take_over(const Display&) override { }
    void display_mode_set(const Display&) override { }
    bool display_refresh(const Display&) override { return true; }
    void display_show(const Display&) override { }

    bool keyboard_is_extended() override { return true; }
    std::optional<KeyCode> next_key() override;
    bool keyboard_closed() override;
    void discard_keys() override;
    std::optional<KeyCode> wait_key() override;

    // With no display, console output is shown on the terminal.
    void console_echo(std::uint8_t byte) override { streams_.write({ &byte, 1 }); }
    bool stream_is_console(Stream stream) override { return streams_.is_console(stream); }
    std::optional<std::uint8_t> stream_read_byte() override { return streams_.read_byte(); }
    void stream_write(std::span<const std::uint8_t> bytes) override { streams_.write(bytes); }

    [[noreturn]] void process_exit(std::uint8_t status) override;

private:
    DisplayInfo found_ {};
    PosixStreams streams_;
    std::unique_ptr<TerminalKeyboard> keyboard_; // none without a console terminal
};

} // namespace vordel::platform
