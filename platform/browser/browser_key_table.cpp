/*
 * Translates the browser's name for a key, together with the modifier bits of its event, into a
 * KeyCode. browser_key_code finds the name in a constant table through row_of, settles whether
 * Shift counts as held, and leaves the final code to pc_key_code. The names stand for positions on
 * the keyboard, not for the characters a national layout prints there. Nothing is remembered
 * between calls, so each event must bring its full modifier state.
 */
#include "platform/browser/browser_key_table.h"

#include "platform/browser/page_calls.h"
#include "platform/pc_keyboard.h"

#include <array>

namespace vordel::platform {

namespace {

// Ties one key position to its PC key and to the lock that bears on it. In the table the letters
// carry Lock::caps, the keypad's digits and decimal key carry Lock::num, and the rest carry
// Lock::none.
struct CodeRow {
    // Compared exactly, case included: "KeyQ" is found, "keyq" and "q" are not.
    std::string_view code;
    // The assertion after the table checks these at compile time, so a key entered twice or left
    // out stops the build.
    PcKey key;
    // Tells shifted which lock matters, as it is given the state of both. The assertion is about
    // keys, so a wrong lock here would still build.
    Lock lock;
};

// clang-format off
constexpr CodeRow code_rows[] = {
    { "Escape", PcKey::Escape, Lock::none },
    { "F1", PcKey::F1, Lock::none },
    { "F2", PcKey::F2, Lock::none },
    { "F3", PcKey::F3, Lock::none },
    { "F4", PcKey::F4, Lock::none },
    { "F5", PcKey::F5, Lock::none },
    { "F6", PcKey::F6, Lock::none },
    { "F7", PcKey::F7, Lock::none },
    { "F8", PcKey::F8, Lock::none },
    { "F9", PcKey::F9, Lock::none },
    { "F10", PcKey::F10, Lock::none },
    { "F11", PcKey::F11, Lock::none },
    { "F12", PcKey::F12, Lock::none },
    { "Backquote", PcKey::Backquote, Lock::none },
    { "Digit1", PcKey::Digit1, Lock::none },
    { "Digit2", PcKey::Digit2, Lock::none },
    { "Digit3", PcKey::Digit3, Lock::none },
    { "Digit4", PcKey::Digit4, Lock::none },
    { "Digit5", PcKey::Digit5, Lock::none },
    { "Digit6", PcKey::Digit6, Lock::none },
    { "Digit7", PcKey::Digit7, Lock::none },
    { "Digit8", PcKey::Digit8, Lock::none },
    { "Digit9", PcKey::Digit9, Lock::none },
    { "Digit0", PcKey::Digit0, Lock::none },
    { "Minus", PcKey::Minus, Lock::none },
    { "Equal", PcKey::Equals, Lock::none },
    { "Backspace", PcKey::Backspace, Lock::none },
    { "Tab", PcKey::Tab, Lock::none },
    { "KeyQ", PcKey::Q, Lock::caps },
    { "KeyW", PcKey::W, Lock::caps },
    { "KeyE", PcKey::E, Lock::caps },
    { "KeyR", PcKey::R, Lock::caps },
    { "KeyT", PcKey::T, Lock::caps },
    { "KeyY", PcKey::Y, Lock::caps },
    { "KeyU", PcKey::U, Lock::caps },
    { "KeyI", PcKey::I, Lock::caps },
    { "KeyO", PcKey::O, Lock::caps },
    { "KeyP", PcKey::P, Lock::caps },
    { "BracketLeft", PcKey::LeftBracket, Lock::none },
    { "BracketRight", PcKey::RightBracket, Lock::none },
    { "Backslash", PcKey::Backslash, Lock::none },
    { "KeyA", PcKey::A, Lock::caps },
    { "KeyS", PcKey::S, Lock::caps },
    { "KeyD", PcKey::D, Lock::caps },
    { "KeyF", PcKey::F, Lock::caps },
    { "KeyG", PcKey::G, Lock::caps },
    { "KeyH", PcKey::H, Lock::caps },
    { "KeyJ", PcKey::J, Lock::caps },
    { "KeyK", PcKey::K, Lock::caps },
    { "KeyL", PcKey::L, Lock::caps },
    { "Semicolon", PcKey::Semicolon, Lock::none },
    { "Quote", PcKey::Quote, Lock::none },
    { "Enter", PcKey::Enter, Lock::none },
    { "KeyZ", PcKey::Z, Lock::caps },
    { "KeyX", PcKey::X, Lock::caps },
    { "KeyC", PcKey::C, Lock::caps },
    { "KeyV", PcKey::V, Lock::caps },
    { "KeyB", PcKey::B, Lock::caps },
    { "KeyN", PcKey::N, Lock::caps },
    { "KeyM", PcKey::M, Lock::caps },
    { "Comma", PcKey::Comma, Lock::none },
    { "Period", PcKey::Period, Lock::none },
    { "Slash", PcKey::Slash, Lock::none },
    { "Space", PcKey::Space, Lock::none },
    { "PrintScreen", PcKey::PrintScreen, Lock::none },
    { "Pause", PcKey::Pause, Lock::none },
    { "Insert", PcKey::Insert, Lock::none },
    { "Home", PcKey::Home, Lock::none },
    { "PageUp", PcKey::PageUp, Lock::none },
    { "Delete", PcKey::Delete, Lock::none },
    { "End", PcKey::End, Lock::none },
    { "PageDown", PcKey::PageDown, Lock::none },
    { "ArrowUp", PcKey::Up, Lock::none },
    { "ArrowLeft", PcKey::Left, Lock::none },
    { "ArrowDown", PcKey::Down, Lock::none },
    { "ArrowRight", PcKey::Right, Lock::none },
    { "NumpadDivide", PcKey::KeypadDivide, Lock::none },
    { "NumpadMultiply", PcKey::KeypadMultiply, Lock::none },
    { "NumpadSubtract", PcKey::KeypadMinus, Lock::none },
    { "NumpadAdd", PcKey::KeypadPlus, Lock::none },
    { "NumpadEnter", PcKey::KeypadEnter, Lock::none },
    { "NumpadDecimal", PcKey::KeypadPeriod, Lock::num },
    { "Numpad0", PcKey::Keypad0, Lock::num },
    { "Numpad1", PcKey::Keypad1, Lock::num },
    { "Numpad2", PcKey::Keypad2, Lock::num },
    { "Numpad3", PcKey::Keypad3, Lock::num },
    { "Numpad4", PcKey::Keypad4, Lock::num },
    { "Numpad5", PcKey::Keypad5, Lock::num },
    { "Numpad6", PcKey::Keypad6, Lock::num },
    { "Numpad7", PcKey::Keypad7, Lock::num },
    { "Numpad8", PcKey::Keypad8, Lock::num },
    { "Numpad9", PcKey::Keypad9, Lock::num },
};
// clang-format on

static_assert(every_pc_key_once(code_rows), "every PC key has one place on the page's keyboard");

// Searches the rows in order and returns a pointer into the constant table, which stays valid for
// the whole run. Null means the name has no row, as with "ShiftLeft" or "ControlLeft": modifier
// keys make no key code of their own and count only through the bits sent with other keys.
const CodeRow* row_of(std::string_view code)
{
    for (const CodeRow& row : code_rows) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// For "Numpad7" with only the Num Lock bit set, the row gives PcKey::Keypad7 and Lock::num;
// shifted then receives no Shift, Caps Lock off and Num Lock on, and its answer goes to
// pc_key_code with Ctrl and Alt both false.
std::optional<KeyCode> browser_key_code(std::string_view code, int modifier_bits)
{
    const CodeRow* row = row_of(code);
    // An unknown name ends here, before the row's key and lock are read.
    if (row == nullptr) {
        return std::nullopt;
    }
    // Shift is the one modifier the locks can influence, so it goes through shifted, while Ctrl
    // and Alt are taken straight from the bits.
    const Modifiers held {
        .shift = shifted(page_modifier_held(modifier_bits, PageModifier::shift), row->lock,
            page_modifier_held(modifier_bits, PageModifier::caps_lock),
            page_modifier_held(modifier_bits, PageModifier::num_lock)),
        .ctrl = page_modifier_held(modifier_bits, PageModifier::ctrl),
        .alt = page_modifier_held(modifier_bits, PageModifier::alt),
    };
    return pc_key_code(row->key, held);
}

} // namespace vordel::platform
