/*
 * Pins the pairs of character and scan that PC key presses give with Shift, Ctrl and Alt, and the
 * plain form that those pairs are reduced to. pc_key_code turns a key and its modifiers into an
 * optional code, and plain_form turns such a code into another optional one. Tables of literal
 * bytes hold the irregular cases, while loops compute the expected values where scans run in
 * sequence. The last test chains both functions over the whole range of keys and modifiers. A
 * key's expectations can be spread over several tests, so a change to one key may touch more than
 * one table.
 */
#include "platform/pc_keyboard.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vordel::platform {
namespace {

// No modifier, and each modifier alone. Tests that need several held at once write out the
// combination themselves.
constexpr Modifiers none {};
constexpr Modifiers shift { .shift = true };
constexpr Modifiers ctrl { .ctrl = true };
constexpr Modifiers alt { .alt = true };

// Names a case in a failure message. The key appears as its enumerator's number, so it has to be
// looked up in PcKey, as in "key 5 +shift".
std::string describe(PcKey key, Modifiers modifiers)
{
    return "key " + std::to_string(static_cast<int>(key)) + (modifiers.shift ? " +shift" : "")
        + (modifiers.ctrl ? " +ctrl" : "") + (modifiers.alt ? " +alt" : "");
}

TEST(PcKeyboard, GivesTheBiosCodesOfKeyPresses)
{
    // The expected code is the character first and the scan second. std::nullopt means that the
    // press gives no code at all, which differs from a code of two zeros: Pause alone gives
    // nothing, but Ctrl+Pause gives 0x00, 0x00.
    struct Case {
        PcKey key;
        Modifiers modifiers;
        std::optional<KeyCode> expected;
    } const kCases[] = {
        { PcKey::A, none, KeyCode { 0x61, 0x1E } },
        { PcKey::A, shift, KeyCode { 0x41, 0x1E } },
        { PcKey::A, ctrl, KeyCode { 0x01, 0x1E } },
        { PcKey::A, alt, KeyCode { 0x00, 0x1E } },
        { PcKey::C, ctrl, KeyCode { 0x03, 0x2E } },
        { PcKey::Enter, none, KeyCode { 0x0D, 0x1C } },
        { PcKey::Enter, shift, KeyCode { 0x0D, 0x1C } },
        { PcKey::Enter, ctrl, KeyCode { 0x0A, 0x1C } },
        { PcKey::Enter, alt, KeyCode { 0x00, 0x1C } },
        { PcKey::Digit2, ctrl, KeyCode { 0x00, 0x03 } },
        { PcKey::Digit1, ctrl, std::nullopt },
        { PcKey::Escape, none, KeyCode { 0x1B, 0x01 } },
        { PcKey::Escape, ctrl, KeyCode { 0x1B, 0x01 } },
        { PcKey::Escape, alt, KeyCode { 0x00, 0x01 } },
        { PcKey::Backspace, none, KeyCode { 0x08, 0x0E } },
        { PcKey::Backspace, ctrl, KeyCode { 0x7F, 0x0E } },
        { PcKey::Backspace, alt, KeyCode { 0x00, 0x0E } },
        { PcKey::Tab, none, KeyCode { 0x09, 0x0F } },
        { PcKey::Tab, shift, KeyCode { 0x00, 0x0F } },
        { PcKey::Tab, ctrl, KeyCode { 0x00, 0x94 } },
        { PcKey::Tab, alt, KeyCode { 0x00, 0xA5 } },
        { PcKey::Space, none, KeyCode { 0x20, 0x39 } },
        { PcKey::Space, ctrl, KeyCode { 0x20, 0x39 } },
        { PcKey::Space, alt, KeyCode { 0x20, 0x39 } },
        { PcKey::F11, none, KeyCode { 0x00, 0x85 } },
        { PcKey::F12, none, KeyCode { 0x00, 0x86 } },
        { PcKey::F11, shift, KeyCode { 0x00, 0x87 } },
        { PcKey::F12, shift, KeyCode { 0x00, 0x88 } },
        { PcKey::F11, ctrl, KeyCode { 0x00, 0x89 } },
        { PcKey::F12, ctrl, KeyCode { 0x00, 0x8A } },
        { PcKey::F11, alt, KeyCode { 0x00, 0x8B } },
        { PcKey::F12, alt, KeyCode { 0x00, 0x8C } },
        { PcKey::PrintScreen, none, std::nullopt },
        { PcKey::PrintScreen, shift, std::nullopt },
        { PcKey::PrintScreen, ctrl, KeyCode { 0x00, 0x72 } },
        { PcKey::PrintScreen, alt, std::nullopt },
        { PcKey::Pause, none, std::nullopt },
        { PcKey::Pause, ctrl, KeyCode { 0x00, 0x00 } },
        { PcKey::LeftBracket, ctrl, KeyCode { 0x1B, 0x1A } },
        { PcKey::RightBracket, ctrl, KeyCode { 0x1D, 0x1B } },
        { PcKey::Backslash, ctrl, KeyCode { 0x1C, 0x2B } },
        { PcKey::Digit6, ctrl, KeyCode { 0x1E, 0x07 } },
        { PcKey::Minus, ctrl, KeyCode { 0x1F, 0x0C } },
        { PcKey::Semicolon, ctrl, std::nullopt },
        { PcKey::Equals, ctrl, std::nullopt },
        { PcKey::LeftBracket, alt, KeyCode { 0x00, 0x1A } },
        { PcKey::Semicolon, alt, KeyCode { 0x00, 0x27 } },
        { PcKey::Backquote, alt, KeyCode { 0x00, 0x29 } },
        { PcKey::Slash, alt, KeyCode { 0x00, 0x35 } },
        // Alt wins over Ctrl, and Ctrl over Shift.
        { PcKey::A, { .shift = true, .ctrl = true }, KeyCode { 0x01, 0x1E } },
        { PcKey::A, { .ctrl = true, .alt = true }, KeyCode { 0x00, 0x1E } },
        { PcKey::F1, { .shift = true, .alt = true }, KeyCode { 0x00, 0x68 } },
        { PcKey::Tab, { .shift = true, .ctrl = true }, KeyCode { 0x00, 0x94 } },
        { PcKey::Insert, { .ctrl = true, .alt = true }, KeyCode { 0x00, 0xA2 } },
        { PcKey::Delete, { .ctrl = true, .alt = true }, std::nullopt },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(c.key, c.modifiers));
        EXPECT_EQ(pc_key_code(c.key, c.modifiers), c.expected);
    }
}

TEST(PcKeyboard, FunctionKeysOneToTenRunThroughFourScanRanges)
{
    for (int index = 0; index < 10; ++index) {
        // This needs F1 to F10 to be consecutive enumerators in PcKey. F11 and F12 have scans
        // outside these ranges and are covered by the table above.
        const auto key = static_cast<PcKey>(static_cast<int>(PcKey::F1) + index);
        SCOPED_TRACE(testing::Message() << "F" << index + 1);
        // The argument is the scan of F1 for one modifier, and index moves it on to the current
        // key. For F10, index is 9, which gives 0x44 plain, 0x5D with Shift, 0x67 with Ctrl and
        // 0x71 with Alt.
        const auto code = [&](int scan) { return KeyCode { 0, static_cast<std::uint8_t>(scan + index) }; };
        EXPECT_EQ(pc_key_code(key, none), code(0x3B));
        EXPECT_EQ(pc_key_code(key, shift), code(0x54));
        EXPECT_EQ(pc_key_code(key, ctrl), code(0x5E));
        EXPECT_EQ(pc_key_code(key, alt), code(0x68));
    }
}

TEST(PcKeyboard, CursorBlockKeysCarry224ExceptWithAlt)
{
    // Shift has no column of its own because it changes nothing here: the loop expects the plain
    // scan for it. Ctrl and Alt each have a separate scan, which follows no common offset from the
    // plain one: Up goes from 0x48 to 0x8D with Ctrl, but Left goes from 0x4B to 0x73.
    struct Case {
        PcKey key;
        std::uint8_t scan;
        std::uint8_t ctrl_scan;
        std::uint8_t alt_scan;
    } const kCases[] = {
        { PcKey::Up, 0x48, 0x8D, 0x98 },
        { PcKey::Down, 0x50, 0x91, 0xA0 },
        { PcKey::Left, 0x4B, 0x73, 0x9B },
        { PcKey::Right, 0x4D, 0x74, 0x9D },
        { PcKey::Home, 0x47, 0x77, 0x97 },
        { PcKey::End, 0x4F, 0x75, 0x9F },
        { PcKey::PageUp, 0x49, 0x84, 0x99 },
        { PcKey::PageDown, 0x51, 0x76, 0xA1 },
        { PcKey::Insert, 0x52, 0x92, 0xA2 },
        { PcKey::Delete, 0x53, 0x93, 0xA3 },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(c.key, none));
        // The parentheses around the expected code are needed because the preprocessor does not
        // treat braces as grouping, and would take the comma inside them as one between macro
        // arguments.
        EXPECT_EQ(pc_key_code(c.key, none), (KeyCode { 0xE0, c.scan }));
        EXPECT_EQ(pc_key_code(c.key, shift), (KeyCode { 0xE0, c.scan }));
        EXPECT_EQ(pc_key_code(c.key, ctrl), (KeyCode { 0xE0, c.ctrl_scan }));
        // With Alt the character is 0 instead of 0xE0, so the scan alone identifies the key.
        EXPECT_EQ(pc_key_code(c.key, alt), (KeyCode { 0x00, c.alt_scan }));
    }
}

// The keypad with numeric lock off: cursor functions without the enhanced
// keyboard's 224, digits with Shift, and nothing with Alt, which types a
// character by its code instead.
TEST(PcKeyboard, KeypadKeysGiveTheirOwnCodes)
{
    // One column for each modifier state, in the order the loop checks them. The digits and the
    // period share their Ctrl scans with the matching cursor keys, as Keypad8 does with Up at
    // 0x8D; Keypad5 has no such partner. The operators and Enter give their character with or
    // without Shift and do have an Alt code. Divide and Enter carry 0xE0 as the scan, not as the
    // character.
    struct Case {
        PcKey key;
        std::optional<KeyCode> normal;
        std::optional<KeyCode> shifted;
        std::optional<KeyCode> with_ctrl;
        std::optional<KeyCode> with_alt;
    } const kCases[] = {
        { PcKey::Keypad0, KeyCode { 0x00, 0x52 }, KeyCode { 0x30, 0x52 }, KeyCode { 0x00, 0x92 },
            std::nullopt },
        { PcKey::Keypad1, KeyCode { 0x00, 0x4F }, KeyCode { 0x31, 0x4F }, KeyCode { 0x00, 0x75 },
            std::nullopt },
        { PcKey::Keypad2, KeyCode { 0x00, 0x50 }, KeyCode { 0x32, 0x50 }, KeyCode { 0x00, 0x91 },
            std::nullopt },
        { PcKey::Keypad3, KeyCode { 0x00, 0x51 }, KeyCode { 0x33, 0x51 }, KeyCode { 0x00, 0x76 },
            std::nullopt },
        { PcKey::Keypad4, KeyCode { 0x00, 0x4B }, KeyCode { 0x34, 0x4B }, KeyCode { 0x00, 0x73 },
            std::nullopt },
        { PcKey::Keypad5, KeyCode { 0x00, 0x4C }, KeyCode { 0x35, 0x4C }, KeyCode { 0x00, 0x8F },
            std::nullopt },
        { PcKey::Keypad6, KeyCode { 0x00, 0x4D }, KeyCode { 0x36, 0x4D }, KeyCode { 0x00, 0x74 },
            std::nullopt },
        { PcKey::Keypad7, KeyCode { 0x00, 0x47 }, KeyCode { 0x37, 0x47 }, KeyCode { 0x00, 0x77 },
            std::nullopt },
        { PcKey::Keypad8, KeyCode { 0x00, 0x48 }, KeyCode { 0x38, 0x48 }, KeyCode { 0x00, 0x8D },
            std::nullopt },
        { PcKey::Keypad9, KeyCode { 0x00, 0x49 }, KeyCode { 0x39, 0x49 }, KeyCode { 0x00, 0x84 },
            std::nullopt },
        { PcKey::KeypadPeriod, KeyCode { 0x00, 0x53 }, KeyCode { 0x2E, 0x53 }, KeyCode { 0x00, 0x93 },
            std::nullopt },
        { PcKey::KeypadDivide, KeyCode { 0x2F, 0xE0 }, KeyCode { 0x2F, 0xE0 }, KeyCode { 0x00, 0x95 },
            KeyCode { 0x00, 0xA4 } },
        { PcKey::KeypadMultiply, KeyCode { 0x2A, 0x37 }, KeyCode { 0x2A, 0x37 }, KeyCode { 0x00, 0x96 },
            KeyCode { 0x00, 0x37 } },
        { PcKey::KeypadMinus, KeyCode { 0x2D, 0x4A }, KeyCode { 0x2D, 0x4A }, KeyCode { 0x00, 0x8E },
            KeyCode { 0x00, 0x4A } },
        { PcKey::KeypadPlus, KeyCode { 0x2B, 0x4E }, KeyCode { 0x2B, 0x4E }, KeyCode { 0x00, 0x90 },
            KeyCode { 0x00, 0x4E } },
        { PcKey::KeypadEnter, KeyCode { 0x0D, 0xE0 }, KeyCode { 0x0D, 0xE0 }, KeyCode { 0x0A, 0xE0 },
            KeyCode { 0x00, 0xA6 } },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(c.key, none));
        EXPECT_EQ(pc_key_code(c.key, none), c.normal);
        EXPECT_EQ(pc_key_code(c.key, shift), c.shifted);
        EXPECT_EQ(pc_key_code(c.key, ctrl), c.with_ctrl);
        EXPECT_EQ(pc_key_code(c.key, alt), c.with_alt);
    }
}

// The US layout as printed on the keys, row by row, without and with Shift.
struct PrintedKey {
    PcKey key;
    char normal;
    char shifted;
    // One scan serves both characters of the key. It also holds for Ctrl with a letter, and for
    // Alt on keys outside the top row.
    std::uint8_t scan;
};

// The scans rise along the printed rows except for Backquote, which comes first on the keyboard
// but has 0x29. The gaps belong to keys that print no character of their own here: 0x0E and 0x0F
// are Backspace and Tab, and 0x1C is Enter.
constexpr PrintedKey printed_keys[] = {
    { PcKey::Backquote, '`', '~', 0x29 },
    { PcKey::Digit1, '1', '!', 0x02 },
    { PcKey::Digit2, '2', '@', 0x03 },
    { PcKey::Digit3, '3', '#', 0x04 },
    { PcKey::Digit4, '4', '$', 0x05 },
    { PcKey::Digit5, '5', '%', 0x06 },
    { PcKey::Digit6, '6', '^', 0x07 },
    { PcKey::Digit7, '7', '&', 0x08 },
    { PcKey::Digit8, '8', '*', 0x09 },
    { PcKey::Digit9, '9', '(', 0x0A },
    { PcKey::Digit0, '0', ')', 0x0B },
    { PcKey::Minus, '-', '_', 0x0C },
    { PcKey::Equals, '=', '+', 0x0D },
    { PcKey::Q, 'q', 'Q', 0x10 },
    { PcKey::W, 'w', 'W', 0x11 },
    { PcKey::E, 'e', 'E', 0x12 },
    { PcKey::R, 'r', 'R', 0x13 },
    { PcKey::T, 't', 'T', 0x14 },
    { PcKey::Y, 'y', 'Y', 0x15 },
    { PcKey::U, 'u', 'U', 0x16 },
    { PcKey::I, 'i', 'I', 0x17 },
    { PcKey::O, 'o', 'O', 0x18 },
    { PcKey::P, 'p', 'P', 0x19 },
    { PcKey::LeftBracket, '[', '{', 0x1A },
    { PcKey::RightBracket, ']', '}', 0x1B },
    { PcKey::A, 'a', 'A', 0x1E },
    { PcKey::S, 's', 'S', 0x1F },
    { PcKey::D, 'd', 'D', 0x20 },
    { PcKey::F, 'f', 'F', 0x21 },
    { PcKey::G, 'g', 'G', 0x22 },
    { PcKey::H, 'h', 'H', 0x23 },
    { PcKey::J, 'j', 'J', 0x24 },
    { PcKey::K, 'k', 'K', 0x25 },
    { PcKey::L, 'l', 'L', 0x26 },
    { PcKey::Semicolon, ';', ':', 0x27 },
    { PcKey::Quote, '\'', '"', 0x28 },
    { PcKey::Backslash, '\\', '|', 0x2B },
    { PcKey::Z, 'z', 'Z', 0x2C },
    { PcKey::X, 'x', 'X', 0x2D },
    { PcKey::C, 'c', 'C', 0x2E },
    { PcKey::V, 'v', 'V', 0x2F },
    { PcKey::B, 'b', 'B', 0x30 },
    { PcKey::N, 'n', 'N', 0x31 },
    { PcKey::M, 'm', 'M', 0x32 },
    { PcKey::Comma, ',', '<', 0x33 },
    { PcKey::Period, '.', '>', 0x34 },
    { PcKey::Slash, '/', '?', 0x35 },
};

TEST(PcKeyboard, CharacterKeysGiveTheUsCharactersAndAltGivesTheBareScan)
{
    for (const PrintedKey& printed : printed_keys) {
        SCOPED_TRACE(std::string("key ") + printed.normal);
        // Pairs a character with the scan of the current key, so the plain, Shift and Ctrl checks
        // differ only in the character.
        const auto code = [&](char character) {
            return KeyCode { static_cast<std::uint8_t>(character), printed.scan };
        };
        EXPECT_EQ(pc_key_code(printed.key, none), code(printed.normal));
        EXPECT_EQ(pc_key_code(printed.key, shift), code(printed.shifted));
        // The shifted character decides, since it is a capital just for the letter keys;
        // neighbours in ASCII such as '@' and '^' fall outside the range. Ctrl on the other keys
        // follows no single rule, and the first table holds examples of it.
        const bool letter = printed.shifted >= 'A' && printed.shifted <= 'Z';
        if (letter) {
            // Taking 0x40 from the capital gives the control character: 'C' is 0x43 and becomes
            // 0x03, 'Z' is 0x5A and becomes 0x1A.
            EXPECT_EQ(pc_key_code(printed.key, ctrl), code(static_cast<char>(printed.shifted - 0x40)));
        }
        // Scans 0x02 to 0x0D run from Digit1 to Equals. With Alt these keys do not keep their own
        // scan, so they are left to the next test. Backquote, with 0x29, is not among them.
        const bool top_row = printed.scan >= 0x02 && printed.scan <= 0x0D;
        if (!top_row) {
            EXPECT_EQ(pc_key_code(printed.key, alt), (KeyCode { 0x00, printed.scan }));
        }
    }
}

TEST(PcKeyboard, AltOnTheTopRowGivesScans0x78To0x83)
{
    // The order of this array matters, as each key is expected to have the scan after that of the
    // key before it. Digit0 therefore follows Digit9, as on the keyboard.
    constexpr PcKey top_row[]
        = { PcKey::Digit1, PcKey::Digit2, PcKey::Digit3, PcKey::Digit4, PcKey::Digit5, PcKey::Digit6,
              PcKey::Digit7, PcKey::Digit8, PcKey::Digit9, PcKey::Digit0, PcKey::Minus, PcKey::Equals };
    // Twelve keys starting at 0x78 end with Equals at 0x83.
    std::uint8_t scan = 0x78;
    for (const PcKey key : top_row) {
        SCOPED_TRACE(describe(key, alt));
        EXPECT_EQ(pc_key_code(key, alt), (KeyCode { 0x00, scan }));
        ++scan;
    }
}

TEST(PcKeyboard, PlainFormTranslatesOrDropsExtendedCodes)
{
    // The input is a code in the form pc_key_code gives; std::nullopt marks one that has no plain
    // form. Translation replaces 0xE0 with what identifies the key without it: the character
    // becomes 0 for cursor keys, and the scan becomes 0x1C for keypad Enter or 0x35 for keypad
    // divide. A character 0xE0 with scan 0 is a typed character, not a marker, and stays. Scans
    // from 0x85 up are dropped, but so are some low ones when the character is 0: 0x37 survives
    // with '*' and not with Alt.
    struct Case {
        const char* name;
        KeyCode extended;
        std::optional<KeyCode> plain;
    } const kCases[] = {
        { "Up", { 0xE0, 0x48 }, KeyCode { 0x00, 0x48 } },
        { "Ctrl+Left", { 0xE0, 0x73 }, KeyCode { 0x00, 0x73 } },
        { "Ctrl+PgUp", { 0xE0, 0x84 }, KeyCode { 0x00, 0x84 } },
        { "keypad Enter", { 0x0D, 0xE0 }, KeyCode { 0x0D, 0x1C } },
        { "Ctrl+keypad Enter", { 0x0A, 0xE0 }, KeyCode { 0x0A, 0x1C } },
        { "keypad /", { 0x2F, 0xE0 }, KeyCode { 0x2F, 0x35 } },
        { "Shift+A", { 0x41, 0x1E }, KeyCode { 0x41, 0x1E } },
        { "Alt+A", { 0x00, 0x1E }, KeyCode { 0x00, 0x1E } },
        { "Shift+Tab", { 0x00, 0x0F }, KeyCode { 0x00, 0x0F } },
        { "Alt+F10", { 0x00, 0x71 }, KeyCode { 0x00, 0x71 } },
        { "Alt+=", { 0x00, 0x83 }, KeyCode { 0x00, 0x83 } },
        { "Ctrl+Break", { 0x00, 0x00 }, KeyCode { 0x00, 0x00 } },
        { "keypad *", { 0x2A, 0x37 }, KeyCode { 0x2A, 0x37 } },
        { "Ctrl+Enter", { 0x0A, 0x1C }, KeyCode { 0x0A, 0x1C } },
        { "alpha typed by its code", { 0xE0, 0x00 }, KeyCode { 0xE0, 0x00 } },
        { "e acute typed by its code", { 0x82, 0x00 }, KeyCode { 0x82, 0x00 } },
        { "F11", { 0x00, 0x85 }, std::nullopt },
        { "Alt+F12", { 0x00, 0x8C }, std::nullopt },
        { "Ctrl+Up", { 0xE0, 0x8D }, std::nullopt },
        { "Ctrl+Del", { 0xE0, 0x93 }, std::nullopt },
        { "Ctrl+keypad 8", { 0x00, 0x8D }, std::nullopt },
        { "Ctrl+Tab", { 0x00, 0x94 }, std::nullopt },
        { "Alt+Home", { 0x00, 0x97 }, std::nullopt },
        { "Alt+keypad Enter", { 0x00, 0xA6 }, std::nullopt },
        { "Alt+Esc", { 0x00, 0x01 }, std::nullopt },
        { "Alt+Backspace", { 0x00, 0x0E }, std::nullopt },
        { "Alt+Enter", { 0x00, 0x1C }, std::nullopt },
        { "Alt+[", { 0x00, 0x1A }, std::nullopt },
        { "Alt+keypad *", { 0x00, 0x37 }, std::nullopt },
        { "keypad 5", { 0x00, 0x4C }, std::nullopt },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plain_form(c.extended), c.plain);
    }
}

TEST(PcKeyboard, PlainFormNeverShowsTheEnhancedMarkers)
{
    // The sweep casts each index to a key, so it covers the keyboard as long as the PcKey values
    // run from 0 without gaps up to pc_key_count.
    for (std::size_t index = 0; index < pc_key_count; ++index) {
        const auto key = static_cast<PcKey>(index);
        // The three low bits stand for Shift, Ctrl and Alt, which gives all eight combinations; 5
        // is Shift with Alt.
        for (int bits = 0; bits < 8; ++bits) {
            const Modifiers modifiers {
                .shift = (bits & 1) != 0, .ctrl = (bits & 2) != 0, .alt = (bits & 4) != 0
            };
            SCOPED_TRACE(describe(key, modifiers));
            const auto extended = pc_key_code(key, modifiers);
            // A press that gives no code has no plain form either, and plain_form must not be
            // reached by dereferencing an empty optional.
            const auto plain = extended ? plain_form(*extended) : std::nullopt;
            // A dropped code satisfies the test, so only codes that come through are examined.
            if (plain) {
                // This holds for codes from key presses. The typed character 0xE0 with scan 0,
                // which the table above keeps, would fail here, but the sweep passes on only what
                // pc_key_code returns.
                EXPECT_NE(plain->character, 0xE0);
                EXPECT_NE(plain->scan, 0xE0);
                // 0x85 is the scan of plain F11, the first one beyond the plain set; 0x84, from
                // Ctrl+PageUp, is the highest that may remain.
                EXPECT_LT(plain->scan, 0x85);
            }
        }
    }
}

} // namespace
} // namespace vordel::platform
