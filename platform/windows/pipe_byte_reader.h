#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace vordel::platform {

// Reads a pipe one byte at a time on a thread of its own, so that a host
// can sleep until the byte comes and its window's messages together: an
// anonymous pipe cannot be waited on, takes no overlapped read, and under
// Wine a Unix pipe cannot even be peeked at. A byte is read only when
// asked for, so that the pipe keeps what the program never asked for.
class PipeByteReader {
public:
    // The pipe's handle; it stays the caller's.
    explicit PipeByteReader(void* pipe);
    // A read still waiting is cancelled where the system can; where it
    // cannot (a Unix pipe under Wine), its thread ends once the read does.
    ~PipeByteReader();
    PipeByteReader(const PipeByteReader&) = delete;
    PipeByteReader& operator=(const PipeByteReader&) = delete;

    // Asks for the next byte, unless it is asked for already.
    void ask();
    // The event set once the byte asked for is read, or the pipe ended or
    // failed: for the waits of the host.
    void* byte_read_event() const;
    bool byte_read() const;
    // The byte read, empty at the pipe's end; only once byte_read says so.
    std::optional<std::uint8_t> take();

    // The reading thread's and its owner's, made in the source.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    void* thread_ { nullptr };
    bool asked_ { false };
};

} // namespace vordel::platform
