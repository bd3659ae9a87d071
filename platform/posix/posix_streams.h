#pragma once

#include "platform/stream_device.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace vordel::platform {

// Standard input and output of the process as the real hosts share them.
// A stream is the console when it is a terminal.
class PosixStreams final : public StreamDevice {
public:
    // Whether a read waiting on standard input goes on.
    enum class Waiting : std::uint8_t { go_on = 0, give_up = 1 };
    // What the host that owns the streams does while a read waits: keeps
    // its own events going (a window's redraws and close button, a
    // terminal's resize). Giving up ends the wait as the end of the input.
    using WhileWaiting = std::function<Waiting()>;

    // How a read that waits learns of the host's events: the host's own
    // wait sleeps until they or the input come, and the read only looks at
    // the input (a window's), or the read sleeps on the input until a
    // signal handler wakes it (wake_up.h: a terminal's resize).
    enum class HostEvents : std::uint8_t { host_waits = 0, on_wake_up = 1 };

    explicit PosixStreams(WhileWaiting while_waiting = {}, HostEvents events = HostEvents::host_waits);

    // Both streams count as the console whatever they are: the host's own
    // window is the console, its keyboard gives the keys and its screen shows
    // the text, and the streams are left alone. A desktop launcher sends
    // standard output to a journal, where the screen's text would go unseen.
    void take_console_from_host()
    {
        input_is_console_ = true;
        output_is_console_ = true;
    }

    bool stream_is_console(Stream stream) override;
    std::optional<std::uint8_t> stream_read_byte() override;
    void stream_write(std::span<const std::uint8_t> bytes) override;

private:
    bool input_is_console_ { false };
    bool output_is_console_ { false };
    WhileWaiting while_waiting_;
    HostEvents host_events_ { HostEvents::host_waits };
};

} // namespace vordel::platform
