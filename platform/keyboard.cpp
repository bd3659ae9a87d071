#include "platform/keyboard.h"

#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard_buffer.h"
#include "platform/pc_keyboard.h"

namespace vordel::platform {

namespace {

std::optional<KeyCode> in_form(KeyCode extended, KeyForm form)
{
    return form == KeyForm::extended ? std::optional { extended } : plain_form(extended);
}

} // namespace

KeyboardBuffer& keyboard_buffer()
{
    static KeyboardBuffer buffer;
    return buffer;
}

bool key_waiting(KeyForm form)
{
    display_complete();
    auto& lookahead = keyboard_buffer().lookahead;
    // A key press the plain service does not know is dropped, as the
    // original keyboard service drops it.
    while (!lookahead || !in_form(*lookahead, form)) {
        lookahead = host().next_key();
        if (!lookahead) {
            return false;
        }
    }
    return true;
}

KeyCode take_key(KeyForm form)
{
    auto& lookahead = keyboard_buffer().lookahead;
    const KeyCode taken = in_form(lookahead.value(), form).value();
    lookahead.reset();
    return taken;
}

bool keyboard_closed()
{
    return host().keyboard_closed();
}

std::optional<KeyCode> wait_key_no_echo()
{
    display_complete();
    keyboard_buffer().lookahead.reset();
    host().discard_keys();
    return host().wait_key();
}

} // namespace vordel::platform
