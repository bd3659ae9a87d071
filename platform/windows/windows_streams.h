#pragma once

#include "platform/stream_device.h"
#include "platform/windows/pipe_byte_reader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace vordel::platform {

// Standard input and output of a Windows process, read and written as the
// exact bytes (no CR LF translation, no code page conversion). A stream is
// the console when it is a console's handle.
class WindowsStreams final : public StreamDevice {
public:
    // Whether a read waiting on standard input goes on.
    enum class Waiting : std::uint8_t { go_on = 0, give_up = 1 };
    // What the host that owns the streams does while a read waits on a
    // pipe: sleeps until the byte is read (the event given is set) or its
    // window has messages, and handles them. Giving up ends the wait as the
    // end of the input.
    using WhileWaiting = std::function<Waiting(void* byte_read_event)>;

    explicit WindowsStreams(WhileWaiting while_waiting = {});

    // Standard input counts as the console whatever it is: the keys come
    // from the host's own keyboard (a window) and the stream is left alone.
    void take_keys_from_host() { input_is_console_ = true; }

    bool stream_is_console(Stream stream) override;
    std::optional<std::uint8_t> stream_read_byte() override;
    void stream_write(std::span<const std::uint8_t> bytes) override;

private:
    std::optional<std::uint8_t> read_beside_host();

    bool input_is_console_ { false };
    bool output_is_console_ { false };
    // Only a pipe can keep a read waiting; a file or a device never does.
    bool input_is_pipe_ { false };
    WhileWaiting while_waiting_;
    // Made at the first read that waits beside the host. Once it reads,
    // the input is left to it: a pipe's handle, which serialises its calls,
    // would hold any other call on it until the byte comes.
    std::unique_ptr<PipeByteReader> pipe_reader_;
};

// Whether standard input or output is a console's handle.
bool standard_handle_is_console(Stream stream);

} // namespace vordel::platform
