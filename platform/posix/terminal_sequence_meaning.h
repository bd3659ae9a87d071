#pragma once

#include "platform/key_code.h"
#include "platform/pc_keyboard.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vordel::platform {

// A terminal's answer to a question the program asked it, rather than a key.
struct TerminalReply {
    enum class Kind : std::uint8_t {
        device_attributes = 0, // "CSI ? 6x ; ... c": what the terminal is and has
        window_pixels = 1, // "CSI 4 ; height ; width t"
        cell_pixels = 2, // "CSI 6 ; height ; width t"
        kitty_graphics = 3, // "APC G ... ; message ST"
        sixel_geometry = 4, // "CSI ? 2 ; status ; width ; height S": 0 x 0 when refused
    };

    Kind kind { Kind::device_attributes };
    bool sixels { false }; // device attributes list 4
    bool graphics_ok { false }; // the kitty graphics query was answered OK
    int width_px { 0 };
    int height_px { 0 };

    friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

// What the sequences a terminal sends mean, once their grammar has told one
// apart from the next (terminal_key_decoder.h): PC key presses as
// pc_key_code gives them for the US key and modifiers the terminal meant, or
// the terminal's replies to questions. Nothing here sees more than one
// whole sequence. A sequence with no meaning here has none (nothing).

// An ASCII byte alone, with the modifiers an Esc before it gives (Alt).
std::optional<KeyCode> ascii_key(std::uint8_t byte, Modifiers modifiers);
// A character outside ASCII: its code page 437 code with scan 0, as
// Alt+keypad entry gives it on the PC.
std::optional<KeyCode> character_key(char32_t character);

enum class Introducer : std::uint8_t { csi = '[', ss3 = 'O' };

struct SequenceMeaning {
    std::optional<KeyCode> key {};
    std::optional<TerminalReply> reply {};
};

// "CSI parameters final" or "SS3 parameters final", its parameter and
// intermediate bytes as received; prefix is Alt when an Esc came before it.
SequenceMeaning control_sequence_meaning(
    Introducer introducer, std::span<const std::uint8_t> parameters, std::uint8_t final, Modifiers prefix);
// The linux console's "CSI [ letter".
std::optional<KeyCode> console_function_key(std::uint8_t letter, Modifiers prefix);
// "CSI ? text final": a reply, never a key.
std::optional<TerminalReply> private_sequence_reply(std::string_view text, std::uint8_t final);
// "APC text ST": a reply, never a key.
std::optional<TerminalReply> string_reply(std::string_view text);

} // namespace vordel::platform
