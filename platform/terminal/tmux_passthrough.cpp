#include "platform/terminal/tmux_passthrough.h"

namespace vordel::platform {

namespace {

constexpr char escape = '\x1b';
constexpr char bell = '\a';
constexpr std::string_view begin_passthrough = "\x1bPtmux;";
constexpr std::string_view string_terminator = "\x1b\\";

// Where the APC or OSC sequence from start ends: after its string
// terminator, or for an OSC its bell.
std::size_t sequence_end(std::string_view bytes, std::size_t start)
{
    const bool osc = bytes[start + 1] == ']';
    for (std::size_t at = start + 2; at < bytes.size(); ++at) {
        if (osc && bytes[at] == bell) {
            return at + 1;
        }
        if (bytes[at] == escape && at + 1 < bytes.size() && bytes[at + 1] == '\\') {
            return at + 2;
        }
    }
    return bytes.size();
}

} // namespace

std::string through_tmux(std::string_view bytes)
{
    std::string wrapped;
    wrapped.reserve(bytes.size() + bytes.size() / 8);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const bool starts_string
            = bytes[at] == escape && at + 1 < bytes.size() && (bytes[at + 1] == '_' || bytes[at + 1] == ']');
        if (!starts_string) {
            wrapped += bytes[at++];
            continue;
        }
        const std::size_t end = sequence_end(bytes, at);
        wrapped += begin_passthrough;
        // Inside tmux's string each escape is doubled.
        for (const char byte : bytes.substr(at, end - at)) {
            if (byte == escape) {
                wrapped += escape;
            }
            wrapped += byte;
        }
        wrapped += string_terminator;
        at = end;
    }
    return wrapped;
}

} // namespace vordel::platform
