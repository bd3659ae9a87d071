/*
 * Serves key presses to the program through a one-key lookahead in front of the attached device.
 * key_waiting fills the lookahead and take_key empties it, so they are called in that order and
 * with the same form. keyboard_attach must come before either.
 */
#include "platform/keyboard.h"

#include "platform/display.h"
#include "platform/keyboard_buffer.h"
#include "platform/pc_keyboard.h"
#include "platform/steady_clock.h"

#include <cassert>

namespace vordel::platform {

namespace {

std::optional<KeyCode> in_form(KeyCode extended, KeyForm form)
{
    return form == KeyForm::extended ? std::optional { extended } : plain_form(extended);
}

KeyboardDevice& device()
{
    assert(keyboard_buffer().device != nullptr && "install_host comes first");
    return *keyboard_buffer().device;
}

} // namespace

PaceWait KeyboardDevice::idle_until(std::uint64_t deadline_ns)
{
    sleep_until_ns(deadline_ns);
    return PaceWait::deadline;
}

KeyboardBuffer& keyboard_buffer()
{
    static KeyboardBuffer buffer;
    return buffer;
}

void keyboard_attach(KeyboardDevice& attached)
{
    keyboard_buffer() = KeyboardBuffer { .lookahead = std::nullopt, .device = &attached };
}

bool keyboard_is_extended()
{
    return device().keyboard_is_extended();
}

bool key_waiting(KeyForm form)
{
    display_complete();
    auto& lookahead = keyboard_buffer().lookahead;
    // A key press the plain service does not know is dropped, as the
    // original keyboard service drops it.
    while (!lookahead || !in_form(*lookahead, form)) {
        // Overwrites a key that the form lacks: F11 (scan 0x85, character 0) is dropped for plain,
        // while Home (0x47, 224) stays and is taken as (0x47, 0).
        lookahead = device().next_key();
        if (!lookahead) {
            return false;
        }
    }
    return true;
}

KeyCode take_key(KeyForm form)
{
    auto& lookahead = keyboard_buffer().lookahead;
    // Either value() throws when no key is held or the form has none for it.
    const KeyCode taken = in_form(lookahead.value(), form).value();
    lookahead.reset();
    return taken;
}

bool keyboard_closed()
{
    return device().keyboard_closed();
}

PaceWait keyboard_idle_until(std::uint64_t deadline_ns)
{
    return device().idle_until(deadline_ns);
}

std::optional<KeyCode> wait_key_no_echo()
{
    display_complete();
    // The device cannot discard a key already moved into the lookahead, so it is cleared here.
    keyboard_buffer().lookahead.reset();
    device().discard_keys();
    return device().wait_key();
}

} // namespace vordel::platform
