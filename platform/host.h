#pragma once

#include "platform/display.h"
#include "platform/key_code.h"
#include "platform/platform_settings.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vordel::platform {

enum class Stream : std::uint8_t { input = 0, output = 1 };

// The host system behind the display layer: what differs between a desktop
// window, a terminal, no display at all and the test double. Everything
// else of the layer (the video memory, the console's teletype, the key
// forms) is shared and lives beside this interface.
class Host {
public:
    virtual ~Host() = default;

    // The display as the host finds it at start.
    virtual DisplayInfo display_found() = 0;
    // From now on the program owns the screen: a window opens, a terminal
    // switches to its own screen. It is given back by process_exit.
    virtual void display_take_over(const Display& display) = 0;
    virtual void display_mode_set(const Display& display) = 0;
    // The video memory changed. Shows it if a frame is due (a host keeps to
    // its own frame rate); true when it was shown.
    virtual bool display_refresh(const Display& display) = 0;
    // Shows the video memory completely, now.
    virtual void display_show(const Display& display) = 0;

    // Key presses in the extended form, oldest first.
    virtual bool keyboard_is_extended() = 0;
    // The oldest waiting key press, if any. When none is waiting the host
    // may block for a few milliseconds, so that a polling loop does not
    // keep a core busy.
    virtual std::optional<KeyCode> next_key() = 0;
    // The user can type no more: the window was closed, the terminal hung up.
    virtual bool keyboard_closed() = 0;
    virtual void discard_keys() = 0;
    // Waits for one key press; empty when the keyboard closes meanwhile.
    virtual std::optional<KeyCode> wait_key() = 0;

    // A byte of console output that the display record received while the
    // host does not show that record (no display at all, or not yet taken
    // over): the host shows it where the user is looking, on its terminal.
    virtual void console_echo(std::uint8_t /*byte*/) { }

    virtual bool stream_is_console(Stream stream) = 0;
    // One byte of standard input; empty at its end.
    virtual std::optional<std::uint8_t> stream_read_byte() = 0;
    // Writes to standard output; a failed write is ignored.
    virtual void stream_write(std::span<const std::uint8_t> bytes) = 0;

    // Platform settings that start-up reads, changes and puts back. The
    // defaults are those of the POSIX process that every real host runs in.
    //
    // The platform's version; a platform without one passes every check.
    virtual std::optional<PlatformVersion> platform_version() { return std::nullopt; }
    // Bytes the process may give its data segment; never short here.
    virtual std::size_t memory_available() { return 0x10000; }
    // Whether the display adapter and the machine could be set up.
    virtual bool display_detected() { return true; }
    // Break checking: the console terminal's signal keys and the handling
    // of SIGINT. While it is off, Ctrl+C is a key like any other and an
    // interrupt from outside does not end the program.
    virtual bool break_check();
    virtual void set_break_check(bool on);
    // The short pause before the program's last key is read.
    virtual void pause_delay();

    // Gives the display and the terminal back and ends the process.
    [[noreturn]] virtual void process_exit(std::uint8_t status) = 0;
};

// The host in use. install_host also shapes the display record after what
// the host finds.
Host& host();
void install_host(Host& host);

} // namespace vordel::platform
