/*
 * Translates between the one-byte codes of code page 437 and Unicode through one table indexed by
 * code. For output, teletype_shown takes a text byte by byte through append_teletype_shown, which
 * keeps four control codes as they are and sends the rest through the table and append_utf8.
 * picture_code searches the same table the other way round.
 */
#include "platform/code_page_437.h"

#include <algorithm>
#include <array>

namespace vordel::platform {

namespace {

// clang-format off
constexpr std::array<char32_t, 256> code_page_437 {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on

} // namespace

char32_t displayed_character(std::uint8_t code)
{
    return code_page_437[code];
}

// Searches codes 1 to 254 and skips 32 to 126, so U'é' gives 130 while U'A' gives nothing. An
// ordinary space gives nothing either, as codes 0 and 255, which also show as spaces, are outside
// the search.
std::optional<std::uint8_t> picture_code(char32_t character)
{
    constexpr std::uint8_t blank_code = 255;
    // The table holds an ordinary space at 255, so the loop could not find the no-break space.
    if (character == U'\u00A0') {
        return blank_code;
    }
    constexpr int first_picture = 1;
    constexpr int first_ascii = 32;
    constexpr int delete_code = 127;
    for (int code = first_picture; code < blank_code; ++code) {
        if ((code < first_ascii || code >= delete_code)
            && code_page_437[static_cast<std::size_t>(code)] == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

void append_utf8(std::string& bytes, char32_t character)
{
    const auto put = [&bytes](std::uint32_t byte) { bytes.push_back(static_cast<char>(byte)); };
    const auto value = static_cast<std::uint32_t>(character);
    if (value < 0x80) {
        put(value);
    } else if (value < 0x800) {
        put(0xC0 | (value >> 6));
        put(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        // The first byte carries the length mark and the top bits, each later byte 0x80 and six
        // more bits: U+2588 becomes E2 96 88.
        put(0xE0 | (value >> 12));
        put(0x80 | ((value >> 6) & 0x3F));
        put(0x80 | (value & 0x3F));
    } else {
        put(0xF0 | (value >> 18));
        put(0x80 | ((value >> 12) & 0x3F));
        put(0x80 | ((value >> 6) & 0x3F));
        put(0x80 | (value & 0x3F));
    }
}

void append_teletype_shown(std::string& bytes, std::uint8_t code)
{
    // The codes the teletype acts on rather than draws.
    constexpr std::array<std::uint8_t, 4> acted_on { '\a', '\b', '\n', '\r' };
    // These four are below 0x80, so the raw byte is already valid UTF-8.
    if (std::find(acted_on.begin(), acted_on.end(), code) != acted_on.end()) {
        bytes.push_back(static_cast<char>(code));
        return;
    }
    append_utf8(bytes, displayed_character(code));
}

std::string teletype_shown(std::string_view text)
{
    std::string bytes;
    // A lower bound: each code gives at least one byte and a picture up to three, so the string
    // may still grow.
    bytes.reserve(text.size());
    for (const char character : text) {
        append_teletype_shown(bytes, static_cast<std::uint8_t>(character));
    }
    return bytes;
}

} // namespace vordel::platform
