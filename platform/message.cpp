/*
 * Turns text into lines fit for a terminal and writes them to standard error. say has message_line
 * build the line, which escapes the text through escaped_for_message, and passes the result to
 * write_message. The escaping scan copies printable ASCII, asks utf8_at about bytes above 0x7F and
 * hands what is left to append_escaped. write_message escapes nothing itself, so its input must
 * already be escaped.
 */
#include "platform/message.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace vordel::platform {

namespace {

constexpr std::uint8_t delete_code = 0x7F;
constexpr char32_t first_c1 = 0x80;
constexpr char32_t last_c1 = 0x9F;

struct ControlEscape {
    std::uint8_t code;
    char letter;
};

constexpr std::array control_escapes {
    ControlEscape { '\a', 'a' },
    ControlEscape { '\b', 'b' },
    ControlEscape { '\t', 't' },
    ControlEscape { '\n', 'n' },
    ControlEscape { '\v', 'v' },
    ControlEscape { '\f', 'f' },
    ControlEscape { '\r', 'r' },
};

void append_escaped(std::string& shown, std::uint8_t code)
{
    for (const ControlEscape& escape : control_escapes) {
        if (escape.code == code) {
            shown += '\\';
            shown += escape.letter;
            return;
        }
    }
    // The three octal digits hold the byte's top two, middle three and low three bits: 0x9B gives
    // 2, 3 and 3, so \233.
    shown += '\\';
    shown += static_cast<char>('0' + (code >> 6));
    shown += static_cast<char>('0' + ((code >> 3) & 7));
    shown += static_cast<char>('0' + (code & 7));
}

struct Decoded {
    char32_t character;
    std::size_t length;
};

// The UTF-8 sequence at the text's start, when it is a valid one: the
// shortest form, no surrogate, nothing past U+10FFFF.
std::optional<Decoded> utf8_at(std::string_view text)
{
    // char may be signed, so bytes are made unsigned before the masks and shifts.
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    struct Form {
        std::uint8_t lead_mask;
        std::uint8_t lead_bits;
        std::size_t length;
        char32_t least;
    };
    constexpr std::array forms {
        Form { 0xE0, 0xC0, 2, 0x80 },
        Form { 0xF0, 0xE0, 3, 0x800 },
        Form { 0xF8, 0xF0, 4, 0x10000 },
    };
    for (const Form& form : forms) {
        // A sequence cut off by the end of the text matches no later form either, so it ends as
        // invalid.
        if ((lead & form.lead_mask) != form.lead_bits || text.size() < form.length) {
            continue;
        }
        // The inverted mask leaves the lead's payload bits: C3 A9 starts with 0x03, then 0x03 << 6
        // | 0x29 gives U+00E9.
        char32_t character = lead & static_cast<std::uint8_t>(~form.lead_mask & 0x7F);
        for (std::size_t i = 1; i < form.length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) {
                return std::nullopt;
            }
            character = (character << 6) | (byte(i) & 0x3F);
        }
        const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
        // The least value rejects overlong spellings: C0 80 decodes to 0, which is below 0x80.
        if (character < form.least || surrogate || character > 0x10FFFF) {
            return std::nullopt;
        }
        return Decoded { character, form.length };
    }
    return std::nullopt;
}

} // namespace

std::string escaped_for_message(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto code = static_cast<std::uint8_t>(text[at]);
        if (code >= ' ' && code < delete_code) {
            shown += static_cast<char>(code);
            ++at;
            continue;
        }
        const std::optional<Decoded> decoded
            = code > delete_code ? utf8_at(text.substr(at)) : std::optional<Decoded> {};
        if (decoded && (decoded->character < first_c1 || decoded->character > last_c1)) {
            shown += text.substr(at, decoded->length);
            at += decoded->length;
            continue;
        }
        // A control, or a C1 control in UTF-8, or a byte of no valid
        // sequence: escaped byte by byte.
        const std::size_t length = decoded ? decoded->length : 1;
        // U+009B, bytes C2 9B, becomes \302\233; of an invalid sequence only the first byte is
        // escaped, and decoding resumes at the next.
        for (std::size_t i = 0; i < length; ++i) {
            append_escaped(shown, static_cast<std::uint8_t>(text[at + i]));
        }
        at += length;
    }
    return shown;
}

std::string message_line(std::string_view line)
{
    return "vordel: " + escaped_for_message(line) + "\n";
}

void write_message(std::string_view made_lines)
{
    // The length is passed because a string_view need not end in a null.
    std::fwrite(made_lines.data(), 1, made_lines.size(), stderr);
    std::fflush(stderr);
}

void say(std::string_view line)
{
    write_message(message_line(line));
}

} // namespace vordel::platform
