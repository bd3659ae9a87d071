#pragma once

#include "platform/key_code.h"

#include <cstdint>
#include <optional>

namespace vordel::platform {

// How a paced drawing's wait ended: at its deadline, or early, because the
// user asked for the rest of the drawing at once.
enum class PaceWait : std::uint8_t { deadline = 0, finish = 1 };

// Where key presses come from, in the extended form, oldest first.
class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;

    virtual bool keyboard_is_extended() { return true; }
    // The oldest waiting key press, if any. When none is waiting the device
    // may sleep until one comes or its host has something to follow (a
    // resize, a window's event), so that the program's polling loop keeps no core busy: the
    // program polls only to wait for a key.
    virtual std::optional<KeyCode> next_key() = 0;
    // The user can type no more: the window was closed, the terminal hung up.
    virtual bool keyboard_closed() = 0;
    virtual void discard_keys() = 0;
    // Waits for one key press; empty when the keyboard closes meanwhile.
    virtual std::optional<KeyCode> wait_key() = 0;
    // A paced drawing's wait, until the deadline on the steady clock: what
    // is typed meanwhile stays for the program, as the PC's keyboard buffer
    // kept it, and the finishing chord ends the wait early. A keyboard that
    // cannot be typed on while the program draws just sleeps.
    virtual PaceWait idle_until(std::uint64_t deadline_ns);
};

// No keyboard at all: closed from the start.
class NullKeyboard final : public KeyboardDevice {
public:
    std::optional<KeyCode> next_key() override { return std::nullopt; }
    bool keyboard_closed() override { return true; }
    void discard_keys() override { }
    std::optional<KeyCode> wait_key() override { return std::nullopt; }
};

} // namespace vordel::platform
