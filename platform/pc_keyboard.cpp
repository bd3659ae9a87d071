#include "platform/pc_keyboard.h"

#include <array>
#include <cstdint>

namespace vordel::platform {
namespace {

// A code as the keyboard buffer holds it: the scan code in the high byte, the
// character in the low byte, so the table reads like the PC's own.
using BufferWord = std::uint16_t;

// No real key press produces 0xFFFF, so it marks "nothing goes into the buffer".
constexpr BufferWord none = 0xFFFF;

struct KeyRow {
    PcKey key { PcKey::Escape };
    BufferWord normal { none };
    BufferWord shift { none };
    BufferWord ctrl { none };
    BufferWord alt { none };
};

// Keypad 5 with numeric lock off has no cursor function; the enhanced
// keyboard's BIOS still stores it as scan 0x4C with character 0, which only the
// extended read service passes on (plain_form drops it).
constexpr std::array<KeyRow, pc_key_count> key_rows { {
    { PcKey::Escape, 0x011B, 0x011B, 0x011B, 0x0100 },
    { PcKey::F1, 0x3B00, 0x5400, 0x5E00, 0x6800 },
    { PcKey::F2, 0x3C00, 0x5500, 0x5F00, 0x6900 },
    { PcKey::F3, 0x3D00, 0x5600, 0x6000, 0x6A00 },
    { PcKey::F4, 0x3E00, 0x5700, 0x6100, 0x6B00 },
    { PcKey::F5, 0x3F00, 0x5800, 0x6200, 0x6C00 },
    { PcKey::F6, 0x4000, 0x5900, 0x6300, 0x6D00 },
    { PcKey::F7, 0x4100, 0x5A00, 0x6400, 0x6E00 },
    { PcKey::F8, 0x4200, 0x5B00, 0x6500, 0x6F00 },
    { PcKey::F9, 0x4300, 0x5C00, 0x6600, 0x7000 },
    { PcKey::F10, 0x4400, 0x5D00, 0x6700, 0x7100 },
    { PcKey::F11, 0x8500, 0x8700, 0x8900, 0x8B00 },
    { PcKey::F12, 0x8600, 0x8800, 0x8A00, 0x8C00 },
    { PcKey::Backquote, 0x2960, 0x297E, none, 0x2900 },
    { PcKey::Digit1, 0x0231, 0x0221, none, 0x7800 },
    { PcKey::Digit2, 0x0332, 0x0340, 0x0300, 0x7900 },
    { PcKey::Digit3, 0x0433, 0x0423, none, 0x7A00 },
    { PcKey::Digit4, 0x0534, 0x0524, none, 0x7B00 },
    { PcKey::Digit5, 0x0635, 0x0625, none, 0x7C00 },
    { PcKey::Digit6, 0x0736, 0x075E, 0x071E, 0x7D00 },
    { PcKey::Digit7, 0x0837, 0x0826, none, 0x7E00 },
    { PcKey::Digit8, 0x0938, 0x092A, none, 0x7F00 },
    { PcKey::Digit9, 0x0A39, 0x0A28, none, 0x8000 },
    { PcKey::Digit0, 0x0B30, 0x0B29, none, 0x8100 },
    { PcKey::Minus, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200 },
    { PcKey::Equals, 0x0D3D, 0x0D2B, none, 0x8300 },
    { PcKey::Backspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00 },
    { PcKey::Tab, 0x0F09, 0x0F00, 0x9400, 0xA500 },
    { PcKey::Q, 0x1071, 0x1051, 0x1011, 0x1000 },
    { PcKey::W, 0x1177, 0x1157, 0x1117, 0x1100 },
    { PcKey::E, 0x1265, 0x1245, 0x1205, 0x1200 },
    { PcKey::R, 0x1372, 0x1352, 0x1312, 0x1300 },
    { PcKey::T, 0x1474, 0x1454, 0x1414, 0x1400 },
    { PcKey::Y, 0x1579, 0x1559, 0x1519, 0x1500 },
    { PcKey::U, 0x1675, 0x1655, 0x1615, 0x1600 },
    { PcKey::I, 0x1769, 0x1749, 0x1709, 0x1700 },
    { PcKey::O, 0x186F, 0x184F, 0x180F, 0x1800 },
    { PcKey::P, 0x1970, 0x1950, 0x1910, 0x1900 },
    { PcKey::LeftBracket, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00 },
    { PcKey::RightBracket, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00 },
    { PcKey::Backslash, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00 },
    { PcKey::A, 0x1E61, 0x1E41, 0x1E01, 0x1E00 },
    { PcKey::S, 0x1F73, 0x1F53, 0x1F13, 0x1F00 },
    { PcKey::D, 0x2064, 0x2044, 0x2004, 0x2000 },
    { PcKey::F, 0x2166, 0x2146, 0x2106, 0x2100 },
    { PcKey::G, 0x2267, 0x2247, 0x2207, 0x2200 },
    { PcKey::H, 0x2368, 0x2348, 0x2308, 0x2300 },
    { PcKey::J, 0x246A, 0x244A, 0x240A, 0x2400 },
    { PcKey::K, 0x256B, 0x254B, 0x250B, 0x2500 },
    { PcKey::L, 0x266C, 0x264C, 0x260C, 0x2600 },
    { PcKey::Semicolon, 0x273B, 0x273A, none, 0x2700 },
    { PcKey::Quote, 0x2827, 0x2822, none, 0x2800 },
    { PcKey::Enter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00 },
    { PcKey::Z, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00 },
    { PcKey::X, 0x2D78, 0x2D58, 0x2D18, 0x2D00 },
    { PcKey::C, 0x2E63, 0x2E43, 0x2E03, 0x2E00 },
    { PcKey::V, 0x2F76, 0x2F56, 0x2F16, 0x2F00 },
    { PcKey::B, 0x3062, 0x3042, 0x3002, 0x3000 },
    { PcKey::N, 0x316E, 0x314E, 0x310E, 0x3100 },
    { PcKey::M, 0x326D, 0x324D, 0x320D, 0x3200 },
    { PcKey::Comma, 0x332C, 0x333C, none, 0x3300 },
    { PcKey::Period, 0x342E, 0x343E, none, 0x3400 },
    { PcKey::Slash, 0x352F, 0x353F, none, 0x3500 },
    { PcKey::Space, 0x3920, 0x3920, 0x3920, 0x3920 },
    // PrtSc prints the screen and Alt+PrtSc is SysRq; Pause halts the machine
    // until the next key. Only Ctrl+PrtSc and Ctrl+Break reach the buffer.
    { PcKey::PrintScreen, none, none, 0x7200, none },
    { PcKey::Pause, none, none, 0x0000, none },
    { PcKey::Insert, 0x52E0, 0x52E0, 0x92E0, 0xA200 },
    { PcKey::Home, 0x47E0, 0x47E0, 0x77E0, 0x9700 },
    { PcKey::PageUp, 0x49E0, 0x49E0, 0x84E0, 0x9900 },
    { PcKey::Delete, 0x53E0, 0x53E0, 0x93E0, 0xA300 },
    { PcKey::End, 0x4FE0, 0x4FE0, 0x75E0, 0x9F00 },
    { PcKey::PageDown, 0x51E0, 0x51E0, 0x76E0, 0xA100 },
    { PcKey::Up, 0x48E0, 0x48E0, 0x8DE0, 0x9800 },
    { PcKey::Left, 0x4BE0, 0x4BE0, 0x73E0, 0x9B00 },
    { PcKey::Down, 0x50E0, 0x50E0, 0x91E0, 0xA000 },
    { PcKey::Right, 0x4DE0, 0x4DE0, 0x74E0, 0x9D00 },
    { PcKey::KeypadDivide, 0xE02F, 0xE02F, 0x9500, 0xA400 },
    { PcKey::KeypadMultiply, 0x372A, 0x372A, 0x9600, 0x3700 },
    { PcKey::KeypadMinus, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00 },
    { PcKey::KeypadPlus, 0x4E2B, 0x4E2B, 0x9000, 0x4E00 },
    { PcKey::KeypadEnter, 0xE00D, 0xE00D, 0xE00A, 0xA600 },
    // Alt with a keypad digit or point starts a character typed by its code,
    // so none of them is a key press of its own.
    { PcKey::KeypadPeriod, 0x5300, 0x532E, 0x9300, none },
    { PcKey::Keypad0, 0x5200, 0x5230, 0x9200, none },
    { PcKey::Keypad1, 0x4F00, 0x4F31, 0x7500, none },
    { PcKey::Keypad2, 0x5000, 0x5032, 0x9100, none },
    { PcKey::Keypad3, 0x5100, 0x5133, 0x7600, none },
    { PcKey::Keypad4, 0x4B00, 0x4B34, 0x7300, none },
    { PcKey::Keypad5, 0x4C00, 0x4C35, 0x8F00, none },
    { PcKey::Keypad6, 0x4D00, 0x4D36, 0x7400, none },
    { PcKey::Keypad7, 0x4700, 0x4737, 0x7700, none },
    { PcKey::Keypad8, 0x4800, 0x4838, 0x8D00, none },
    { PcKey::Keypad9, 0x4900, 0x4939, 0x8400, none },
} };

constexpr bool rows_follow_key_order()
{
    for (std::size_t index = 0; index < key_rows.size(); ++index) {
        if (static_cast<std::size_t>(key_rows[index].key) != index) {
            return false;
        }
    }
    return true;
}
static_assert(rows_follow_key_order(), "key_rows is indexed by PcKey");

constexpr std::uint8_t cursor_block_character = 0xE0;
constexpr std::uint8_t keypad_scan = 0xE0;
constexpr std::uint8_t enter_scan = 0x1C;
constexpr std::uint8_t slash_scan = 0x35;

// The scan codes that, with character 0, only the enhanced keyboard produces:
// Alt with Esc, Backspace, Enter and punctuation, the keypad operators with
// Ctrl or Alt, keypad 5, and everything from F11 (0x85) to Alt+keypad Enter
// (0xA6).
constexpr std::uint8_t first_enhanced_scan = 0x85;
constexpr std::uint8_t last_enhanced_scan = 0xA6;
constexpr std::array<std::uint8_t, 16> enhanced_alt_scans { 0x01, 0x0E, 0x1A, 0x1B, 0x1C, 0x27, 0x28, 0x29,
    0x2B, 0x33, 0x34, 0x35, 0x37, 0x4A, 0x4C, 0x4E };

constexpr bool enhanced_only(KeyCode code)
{
    if (code.character != 0) {
        return false;
    }
    if (code.scan >= first_enhanced_scan && code.scan <= last_enhanced_scan) {
        return true;
    }
    for (const std::uint8_t scan : enhanced_alt_scans) {
        if (code.scan == scan) {
            return true;
        }
    }
    return false;
}

constexpr BufferWord column(const KeyRow& row, Modifiers modifiers)
{
    if (modifiers.alt) {
        return row.alt;
    }
    if (modifiers.ctrl) {
        return row.ctrl;
    }
    if (modifiers.shift) {
        return row.shift;
    }
    return row.normal;
}

} // namespace

std::optional<KeyCode> pc_key_code(PcKey key, Modifiers modifiers)
{
    // Ctrl+Alt+Del restarts the machine; it never reaches the keyboard buffer.
    if (key == PcKey::Delete && modifiers.ctrl && modifiers.alt) {
        return std::nullopt;
    }
    const BufferWord word = column(key_rows[static_cast<std::size_t>(key)], modifiers);
    if (word == none) {
        return std::nullopt;
    }
    return KeyCode { .character = static_cast<std::uint8_t>(word & 0xFF),
        .scan = static_cast<std::uint8_t>(word >> 8) };
}

std::optional<KeyCode> plain_form(KeyCode extended)
{
    KeyCode plain = extended;
    if (extended.character == cursor_block_character && extended.scan != 0) {
        plain.character = 0;
    } else if (extended.scan == keypad_scan) {
        plain.scan = extended.character == '/' ? slash_scan : enter_scan;
    }
    if (enhanced_only(plain)) {
        return std::nullopt;
    }
    return plain;
}

} // namespace vordel::platform
