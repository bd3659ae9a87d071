#include "platform/terminal/tmux_passthrough.h"

#include "platform/terminal/environment_value.h"

#include <charconv>
#include <system_error>

namespace vordel::platform {

namespace {

constexpr char escape = '\x1b';
constexpr char bell = '\a';
// After an escape: DCS (sixels), APC (kitty), OSC (iTerm2).
constexpr std::string_view string_introducers = "P_]";
constexpr std::string_view begin_passthrough = "\x1bPtmux;";
constexpr std::string_view string_terminator = "\x1b\\";

// Where the string sequence from start ends: after its string terminator,
// or for an OSC its bell.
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

// The first tmux that can draw sixels itself.
constexpr int first_sixel_major = 3;
constexpr int first_sixel_minor = 4;

} // namespace

bool tmux_draws_sixels(const char* const* environment)
{
    if (environment_value(environment, "TERM_PROGRAM") != "tmux") {
        return false;
    }
    // "3.3a": the letter after the minor number names a patch release.
    const std::string_view version = environment_value(environment, "TERM_PROGRAM_VERSION");
    const char* const end = version.data() + version.size();
    int major = 0;
    int minor = 0;
    const auto [after_major, failed] = std::from_chars(version.data(), end, major);
    if (failed != std::errc {}) {
        return false;
    }
    if (after_major != end && *after_major == '.') {
        std::from_chars(after_major + 1, end, minor);
    }
    return major > first_sixel_major || (major == first_sixel_major && minor >= first_sixel_minor);
}

std::string through_tmux(std::string_view bytes)
{
    std::string wrapped;
    wrapped.reserve(bytes.size() + bytes.size() / 8);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const bool starts_string = bytes[at] == escape && at + 1 < bytes.size()
            && string_introducers.find(bytes[at + 1]) != std::string_view::npos;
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
