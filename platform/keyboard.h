#pragma once

#include "platform/key_code.h"
#include "platform/keyboard_device.h"

#include <optional>

namespace vordel::platform {

// The two read services of the PC keyboard: the plain one of the original
// keyboard and the extended one, which marks the enhanced keyboard's own
// keys with character code 224.
enum class KeyForm : std::uint8_t { plain = 0, extended = 1 };

// The keyboard the key presses come from, handed over by install_host; no
// key press is waiting yet.
void keyboard_attach(KeyboardDevice& device);
// Whether its key presses come in the extended form.
bool keyboard_is_extended();

// At once: whether a key press is waiting in that form. The screen is
// complete before the program waits on it.
bool key_waiting(KeyForm form);
// The oldest waiting key press; call only after key_waiting said yes.
KeyCode take_key(KeyForm form);
bool keyboard_closed();
// A paced drawing's wait until the deadline (steady_clock.h): keys typed
// meanwhile wait for the program; the finishing chord ends it early.
PaceWait keyboard_idle_until(std::uint64_t deadline_ns);

// Discards every waiting key press, then waits for one new key press and
// takes it without showing it; empty when the keyboard closes meanwhile.
std::optional<KeyCode> wait_key_no_echo();

} // namespace vordel::platform
