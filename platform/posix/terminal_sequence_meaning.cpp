#include "platform/posix/terminal_sequence_meaning.h"

#include "platform/code_page_437.h"

#include <algorithm>
#include <array>

namespace vordel::platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t delete_byte = 0x7F;
constexpr std::size_t ascii_codes = 0x80;

struct KeyPress {
    PcKey key { PcKey::Escape };
    Modifiers modifiers {};
};

constexpr Modifiers ctrl_held { .ctrl = true };

constexpr Modifiers combine(Modifiers first, Modifiers second)
{
    return { .shift = first.shift || second.shift,
        .ctrl = first.ctrl || second.ctrl,
        .alt = first.alt || second.alt };
}

// What the control bytes 0x00-0x1F stand for. Terminals send 0x7F for
// Backspace, so 0x08 is read as Ctrl+H, its ASCII meaning; that keeps the
// character 0x08 a program expects from the PC's Backspace for terminals set
// up to send ^H. 0x0A is the Ctrl+Enter of the PC rather than Ctrl+J.
constexpr std::array<KeyPress, 32> control_byte_keys { {
    { PcKey::Digit2, ctrl_held },
    { PcKey::A, ctrl_held },
    { PcKey::B, ctrl_held },
    { PcKey::C, ctrl_held },
    { PcKey::D, ctrl_held },
    { PcKey::E, ctrl_held },
    { PcKey::F, ctrl_held },
    { PcKey::G, ctrl_held },
    { PcKey::H, ctrl_held },
    { PcKey::Tab, {} },
    { PcKey::Enter, ctrl_held },
    { PcKey::K, ctrl_held },
    { PcKey::L, ctrl_held },
    { PcKey::Enter, {} },
    { PcKey::N, ctrl_held },
    { PcKey::O, ctrl_held },
    { PcKey::P, ctrl_held },
    { PcKey::Q, ctrl_held },
    { PcKey::R, ctrl_held },
    { PcKey::S, ctrl_held },
    { PcKey::T, ctrl_held },
    { PcKey::U, ctrl_held },
    { PcKey::V, ctrl_held },
    { PcKey::W, ctrl_held },
    { PcKey::X, ctrl_held },
    { PcKey::Y, ctrl_held },
    { PcKey::Z, ctrl_held },
    { PcKey::Escape, {} },
    { PcKey::Backslash, ctrl_held },
    { PcKey::RightBracket, ctrl_held },
    { PcKey::Digit6, ctrl_held },
    { PcKey::Minus, ctrl_held },
} };

using AsciiKeys = std::array<std::optional<KeyPress>, ascii_codes>;

// The key press behind each ASCII byte. Printable characters come from the
// keyboard table itself, so a decoded key always agrees with pc_key_code; the
// first key in keyboard order wins, which prefers the main keys to the keypad.
const AsciiKeys& ascii_keys()
{
    static const AsciiKeys keys = [] {
        AsciiKeys table {};
        std::copy(control_byte_keys.begin(), control_byte_keys.end(), table.begin());
        table[delete_byte] = KeyPress { .key = PcKey::Backspace };
        for (std::size_t index = 0; index < pc_key_count; ++index) {
            for (const bool shift : { false, true }) {
                const KeyPress press { .key = static_cast<PcKey>(index), .modifiers = { .shift = shift } };
                const auto code = pc_key_code(press.key, press.modifiers);
                if (code && code->character >= ' ' && code->character < delete_byte
                    && !table[code->character]) {
                    table[code->character] = press;
                }
            }
        }
        return table;
    }();
    return keys;
}

std::optional<KeyCode> code_for(std::optional<KeyPress> press, Modifiers extra)
{
    if (!press) {
        return std::nullopt;
    }
    return pc_key_code(press->key, combine(press->modifiers, extra));
}

std::optional<KeyCode> ascii_code(std::uint8_t byte, Modifiers extra)
{
    return code_for(ascii_keys()[byte], extra);
}

// A character pasted or typed from the code page's pictures gives its code,
// as typing the code on the keypad with Alt does.
std::optional<KeyCode> cp437_code(char32_t character)
{
    const auto code = picture_code(character);
    return code ? std::optional { KeyCode { .character = *code } } : std::nullopt;
}

// The parameters of a control sequence: decimal numbers split by ';'. Key
// sequences carry at most three (xterm's "27;modifier;character~").
struct Parameters {
    static constexpr std::size_t max_count = 3;
    static constexpr std::size_t max_digits = 7;

    std::array<int, max_count> values {};
    std::size_t count { 0 };
};

std::optional<Parameters> parse_parameters(Bytes text)
{
    Parameters parameters;
    if (text.empty()) {
        return parameters;
    }
    int value = 0;
    std::size_t digits = 0;
    for (std::size_t index = 0; index <= text.size(); ++index) {
        if (index == text.size() || text[index] == ';') {
            if (digits == 0 || parameters.count == Parameters::max_count) {
                return std::nullopt;
            }
            parameters.values[parameters.count++] = value;
            value = 0;
            digits = 0;
        } else if (text[index] >= '0' && text[index] <= '9' && digits < Parameters::max_digits) {
            value = value * 10 + (text[index] - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    return parameters;
}

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4.
std::optional<Modifiers> modifiers_from(int parameter)
{
    constexpr int first = 1;
    constexpr int last = 8;
    if (parameter < first || parameter > last) {
        return std::nullopt;
    }
    const int bits = parameter - first;
    return Modifiers { .shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0 };
}

std::optional<KeyCode> code_for(std::optional<KeyPress> press, int modifier_parameter, Modifiers prefix)
{
    const auto modifiers = modifiers_from(modifier_parameter);
    if (!modifiers) {
        return std::nullopt;
    }
    return code_for(press, combine(*modifiers, prefix));
}

enum class After : std::uint8_t { csi_or_ss3, csi, ss3 };

// Sequences named by their final letter. SS3 p-y and n come from the keypad in
// application mode with numeric lock on, which the PC reports as Shift would.
struct LetterKey {
    std::uint8_t final { 0 };
    PcKey key { PcKey::Escape };
    bool shifted { false };
    After after { After::csi_or_ss3 };
};

constexpr std::array<LetterKey, 28> letter_keys { {
    { 'A', PcKey::Up, false, After::csi_or_ss3 },
    { 'B', PcKey::Down, false, After::csi_or_ss3 },
    { 'C', PcKey::Right, false, After::csi_or_ss3 },
    { 'D', PcKey::Left, false, After::csi_or_ss3 },
    { 'E', PcKey::Keypad5, false, After::csi_or_ss3 },
    { 'F', PcKey::End, false, After::csi_or_ss3 },
    { 'H', PcKey::Home, false, After::csi_or_ss3 },
    { 'P', PcKey::F1, false, After::csi_or_ss3 },
    { 'Q', PcKey::F2, false, After::csi_or_ss3 },
    { 'R', PcKey::F3, false, After::csi_or_ss3 },
    { 'S', PcKey::F4, false, After::csi_or_ss3 },
    { 'Z', PcKey::Tab, true, After::csi },
    { 'M', PcKey::KeypadEnter, false, After::ss3 },
    { 'j', PcKey::KeypadMultiply, false, After::ss3 },
    { 'k', PcKey::KeypadPlus, false, After::ss3 },
    { 'm', PcKey::KeypadMinus, false, After::ss3 },
    { 'o', PcKey::KeypadDivide, false, After::ss3 },
    { 'n', PcKey::KeypadPeriod, true, After::ss3 },
    { 'p', PcKey::Keypad0, true, After::ss3 },
    { 'q', PcKey::Keypad1, true, After::ss3 },
    { 'r', PcKey::Keypad2, true, After::ss3 },
    { 's', PcKey::Keypad3, true, After::ss3 },
    { 't', PcKey::Keypad4, true, After::ss3 },
    { 'u', PcKey::Keypad5, true, After::ss3 },
    { 'v', PcKey::Keypad6, true, After::ss3 },
    { 'w', PcKey::Keypad7, true, After::ss3 },
    { 'x', PcKey::Keypad8, true, After::ss3 },
    { 'y', PcKey::Keypad9, true, After::ss3 },
} };

// Sequences "CSI number ~" of the VT220 editing and function keys.
struct NumberKey {
    int number { 0 };
    PcKey key { PcKey::Escape };
};

constexpr std::array<NumberKey, 20> number_keys { {
    { 1, PcKey::Home },
    { 2, PcKey::Insert },
    { 3, PcKey::Delete },
    { 4, PcKey::End },
    { 5, PcKey::PageUp },
    { 6, PcKey::PageDown },
    { 7, PcKey::Home },
    { 8, PcKey::End },
    { 11, PcKey::F1 },
    { 12, PcKey::F2 },
    { 13, PcKey::F3 },
    { 14, PcKey::F4 },
    { 15, PcKey::F5 },
    { 17, PcKey::F6 },
    { 18, PcKey::F7 },
    { 19, PcKey::F8 },
    { 20, PcKey::F9 },
    { 21, PcKey::F10 },
    { 23, PcKey::F11 },
    { 24, PcKey::F12 },
} };

// The linux console's "CSI [ A" to "CSI [ E".
constexpr std::array<PcKey, 5> linux_console_function_keys { PcKey::F1, PcKey::F2, PcKey::F3, PcKey::F4,
    PcKey::F5 };

constexpr int no_modifier = 1;
// xterm's modifyOtherKeys reports a key as "CSI 27;modifier;character~".
constexpr int modify_other_keys = 27;
// A character with modifiers, as "CSI character;modifier u" and modifyOtherKeys
// report it; only characters a US key makes have a PC code.
std::optional<KeyCode> character_code(int character, int modifier_parameter, Modifiers prefix)
{
    if (character < 0 || static_cast<std::size_t>(character) >= ascii_codes) {
        return std::nullopt;
    }
    return code_for(ascii_keys()[static_cast<std::size_t>(character)], modifier_parameter, prefix);
}

std::optional<KeyCode> letter_code(
    Introducer introducer, std::uint8_t final, const Parameters& parameters, Modifiers prefix)
{
    const auto entry = std::find_if(letter_keys.begin(), letter_keys.end(), [&](const LetterKey& k) {
        const bool introduced
            = k.after == After::csi_or_ss3 || (k.after == After::csi) == (introducer == Introducer::csi);
        return k.final == final && introduced;
    });
    if (entry == letter_keys.end()) {
        return std::nullopt;
    }
    // xterm sends "CSI 1;modifier X"; older terminals "SS3 modifier X".
    int modifier = no_modifier;
    if (parameters.count == 2 && parameters.values[0] == 1) {
        modifier = parameters.values[1];
    } else if (parameters.count == 1 && introducer == Introducer::ss3) {
        modifier = parameters.values[0];
    } else if (parameters.count != 0) {
        return std::nullopt;
    }
    return code_for(
        KeyPress { .key = entry->key, .modifiers = { .shift = entry->shifted } }, modifier, prefix);
}

std::optional<KeyCode> number_code(const Parameters& parameters, Modifiers prefix)
{
    if (parameters.count == 3 && parameters.values[0] == modify_other_keys) {
        return character_code(parameters.values[2], parameters.values[1], prefix);
    }
    if (parameters.count == 0 || parameters.count > 2) {
        return std::nullopt;
    }
    const auto entry = std::find_if(number_keys.begin(), number_keys.end(),
        [&](const NumberKey& k) { return k.number == parameters.values[0]; });
    if (entry == number_keys.end()) {
        return std::nullopt;
    }
    const int modifier = parameters.count == 2 ? parameters.values[1] : no_modifier;
    return code_for(KeyPress { .key = entry->key }, modifier, prefix);
}

// "CSI character u" or "CSI character;modifier u".
std::optional<KeyCode> character_report_code(const Parameters& parameters, Modifiers prefix)
{
    if (parameters.count == 0 || parameters.count > 2) {
        return std::nullopt;
    }
    const int modifier = parameters.count == 2 ? parameters.values[1] : no_modifier;
    return character_code(parameters.values[0], modifier, prefix);
}

// The first parameter of "CSI ... t" says which size it reports.
struct SizeReport {
    int first { 0 };
    TerminalReply::Kind kind { TerminalReply::Kind::window_pixels };
};

constexpr std::array size_reports {
    SizeReport { 4, TerminalReply::Kind::window_pixels },
    SizeReport { 6, TerminalReply::Kind::cell_pixels },
};

constexpr std::size_t size_report_parameters = 3;

std::optional<TerminalReply> size_reply(Bytes parameter_text)
{
    const auto parameters = parse_parameters(parameter_text);
    if (!parameters || parameters->count != size_report_parameters) {
        return std::nullopt;
    }
    const auto* const report = std::ranges::find(size_reports, parameters->values[0], &SizeReport::first);
    if (report == size_reports.end()) {
        return std::nullopt;
    }
    return TerminalReply {
        .kind = report->kind, .width_px = parameters->values[2], .height_px = parameters->values[1]
    };
}

constexpr std::uint8_t size_report_final = 't';
constexpr std::uint8_t device_attributes_final = 'c';
constexpr std::uint8_t graphics_attributes_final = 'S';
// "CSI ? 2 ; status ; width ; height S": the sixel geometry, status 0 when
// the terminal did what was asked.
constexpr int sixel_geometry_item = 2;
constexpr std::size_t sixel_geometry_parameters = 4;
constexpr int sixel_attribute = 4;
constexpr std::uint8_t graphics_reply_lead = 'G';
constexpr std::string_view graphics_ok = "OK";

// The decimal numbers of a reply, split by ';', each handed to take with
// its place; false when the text is not that (a number missing, another
// byte, a number too long) or take refuses one.
template <typename Take>
bool for_each_number(std::string_view text, Take take)
{
    std::size_t field = 0;
    int value = 0;
    std::size_t digits = 0;
    for (std::size_t index = 0; index <= text.size(); ++index) {
        if (index == text.size() || text[index] == ';') {
            if (digits == 0 || !take(field, value)) {
                return false;
            }
            ++field;
            value = 0;
            digits = 0;
        } else if (text[index] >= '0' && text[index] <= '9' && digits < Parameters::max_digits) {
            value = value * 10 + (text[index] - '0');
            ++digits;
        } else {
            return false;
        }
    }
    return true;
}

// "CSI ? class ; attribute ; ... c", after the '?'.
std::optional<TerminalReply> device_attributes_reply(std::string_view text)
{
    TerminalReply reply { .kind = TerminalReply::Kind::device_attributes };
    const bool read = for_each_number(text, [&](std::size_t field, int value) {
        reply.sixels = reply.sixels || (field > 0 && value == sixel_attribute);
        return true;
    });
    return read ? std::optional { reply } : std::nullopt;
}

// "CSI ? 2 ; status ; width ; height S", after the '?'.
std::optional<TerminalReply> sixel_geometry_reply(std::string_view text)
{
    std::array<int, sixel_geometry_parameters> values {};
    std::size_t count = 0;
    const bool read = for_each_number(text, [&](std::size_t field, int value) {
        if (field == values.size()) {
            return false;
        }
        values[field] = value;
        count = field + 1;
        return true;
    });
    if (!read || count != values.size() || values[0] != sixel_geometry_item) {
        return std::nullopt;
    }
    const bool done = values[1] == 0;
    return TerminalReply { .kind = TerminalReply::Kind::sixel_geometry,
        .width_px = done ? values[2] : 0,
        .height_px = done ? values[3] : 0 };
}

// "APC G keys ; message ST", after the APC: kitty's answer to a graphics query.
std::optional<TerminalReply> graphics_reply(std::string_view text)
{
    if (text.empty() || text[0] != graphics_reply_lead) {
        return std::nullopt;
    }
    const std::size_t split = text.find(';');
    const bool ok = split != std::string_view::npos && text.substr(split + 1) == graphics_ok;
    return TerminalReply { .kind = TerminalReply::Kind::kitty_graphics, .graphics_ok = ok };
}

std::optional<KeyCode> sequence_code(
    Introducer introducer, Bytes parameter_text, std::uint8_t final, Modifiers prefix)
{
    const auto parameters = parse_parameters(parameter_text);
    if (!parameters) {
        return std::nullopt;
    }
    if (introducer == Introducer::csi && final == '~') {
        return number_code(*parameters, prefix);
    }
    if (introducer == Introducer::csi && final == 'u') {
        return character_report_code(*parameters, prefix);
    }
    return letter_code(introducer, final, *parameters, prefix);
}

} // namespace

std::optional<KeyCode> ascii_key(std::uint8_t byte, Modifiers modifiers)
{
    return byte < ascii_codes ? ascii_code(byte, modifiers) : std::nullopt;
}

std::optional<KeyCode> character_key(char32_t character)
{
    return cp437_code(character);
}

SequenceMeaning control_sequence_meaning(
    Introducer introducer, Bytes parameters, std::uint8_t final, Modifiers prefix)
{
    if (introducer == Introducer::csi && final == size_report_final) {
        return { .reply = size_reply(parameters) };
    }
    return { .key = sequence_code(introducer, parameters, final, prefix) };
}

std::optional<KeyCode> console_function_key(std::uint8_t letter, Modifiers prefix)
{
    if (letter < 'A' || letter >= 'A' + linux_console_function_keys.size()) {
        return std::nullopt;
    }
    const PcKey key = linux_console_function_keys[static_cast<std::size_t>(letter - 'A')];
    return code_for(KeyPress { .key = key }, prefix);
}

// The replies told apart by their final.
std::optional<TerminalReply> private_sequence_reply(std::string_view text, std::uint8_t final)
{
    if (final == device_attributes_final) {
        return device_attributes_reply(text);
    }
    if (final == graphics_attributes_final) {
        return sixel_geometry_reply(text);
    }
    return std::nullopt;
}

// Of the strings, only kitty's answer to a graphics query is one.
std::optional<TerminalReply> string_reply(std::string_view text)
{
    return graphics_reply(text);
}

} // namespace vordel::platform
