/*
 * Turns one waiting key press, or one byte of redirected input, into a text without waiting for a
 * key. poll_key picks the source from the shared console state; for the keyboard, meaning_of sorts
 * each key and poll_keyboard acts on the result.
 */
#include "screen/key_polling.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "runtime/errors.h"
#include "screen/console_state.h"

#include <algorithm>
#include <array>

namespace vordel::screen {

namespace {

using runtime::empty_text;
using runtime::make_temporary;
using runtime::Text;

// The scan codes of the keys that give a two-character text: byte 0 and
// the scan code. Every other key without a character is dropped.
constexpr std::array<bool, 256> two_character_scans = [] {
    // Built at compile time from inclusive ranges, so a lookup is one index by scan code.
    std::array<bool, 256> set {};
    constexpr std::pair<int, int> ranges[] = {
        { 0x03, 0x03 },
        { 0x0F, 0x19 },
        { 0x1E, 0x26 },
        { 0x2C, 0x32 },
        { 0x3B, 0x44 },
        { 0x47, 0x49 },
        { 0x4B, 0x4B },
        { 0x4D, 0x4D },
        { 0x4F, 0x8C },
    };
    for (const auto& [first, last] : ranges) {
        for (int scan = first; scan <= last; ++scan) {
            set[static_cast<std::size_t>(scan)] = true;
        }
    }
    return set;
}();
// Guards the ranges against slips: 1 + 11 + 9 + 7 + 10 + 3 + 1 + 1 + 62 = 105.
static_assert(std::count(two_character_scans.begin(), two_character_scans.end(), true) == 105);

constexpr std::uint8_t dropped_character = 253;

// What a key press gives: nothing for the break key (the poll goes on),
// an empty text for a dropped key, else the key's text.
enum class KeyMeaning : std::uint8_t { break_key, dropped, one_character, two_characters };

KeyMeaning meaning_of(platform::KeyCode key, bool extended_keyboard)
{
    // Tested first, because character 0 would otherwise count as an extended key and scan 0 would
    // be dropped, ending the poll.
    if (key.character == 0 && key.scan == 0) {
        return KeyMeaning::break_key;
    }
    // Characters 224 and 240 mark extended keys only on an extended keyboard; otherwise they are
    // ordinary characters.
    const bool extended_key
        = key.character == 0 || (extended_keyboard && (key.character == 224 || key.character == 240));
    if (extended_key) {
        return two_character_scans[key.scan] ? KeyMeaning::two_characters : KeyMeaning::dropped;
    }
    return key.character == dropped_character ? KeyMeaning::dropped : KeyMeaning::one_character;
}

Text poll_stream()
{
    const auto byte = platform::stream_read_byte();
    if (!byte) {
        runtime::end_run();
    }
    return make_temporary(std::span { &*byte, 1 });
}

Text poll_keyboard()
{
    const ConsoleState& console = console_state();
    const auto form = console.extended_keyboard ? platform::KeyForm::extended : platform::KeyForm::plain;
    // Only the break key goes round again. A dropped key ends the poll with the empty text, even
    // if more keys are waiting.
    for (;;) {
        if (!platform::key_waiting(form)) {
            // Looked at only when no key is waiting, so keys already typed are still delivered
            // before the run ends.
            if (platform::keyboard_closed()) {
                runtime::end_run();
            }
            return empty_text;
        }
        const platform::KeyCode key = platform::take_key(form);
        switch (meaning_of(key, console.extended_keyboard)) {
        case KeyMeaning::break_key:
            continue;
        case KeyMeaning::dropped:
            return empty_text;
        case KeyMeaning::one_character:
            return make_temporary(std::span { &key.character, 1 });
        case KeyMeaning::two_characters: {
            // Byte 0 tells these texts from one-character ones: scan 0x48 gives the bytes 0 and
            // 0x48. The local array may go, as make_temporary copies it.
            const std::array<std::uint8_t, 2> bytes { 0, key.scan };
            return make_temporary(bytes);
        }
        }
    }
}

} // namespace

Text poll_key()
{
    return console_state().input_redirected ? poll_stream() : poll_keyboard();
}

} // namespace vordel::screen
