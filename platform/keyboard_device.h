#pragma once

#include "platform/key_code.h"

#include <optional>

namespace vordel::platform {

// Where key presses come from, in the extended form, oldest first.
class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;

    virtual bool keyboard_is_extended() { return true; }
    // The oldest waiting key press, if any. When none is waiting the device
    // may sleep until something arrives for it (a key, or an event of its
    // own), so that a polling loop does not keep a core busy.
    virtual std::optional<KeyCode> next_key() = 0;
    // The user can type no more: the window was closed, the terminal hung up.
    virtual bool keyboard_closed() = 0;
    virtual void discard_keys() = 0;
    // Waits for one key press; empty when the keyboard closes meanwhile.
    virtual std::optional<KeyCode> wait_key() = 0;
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
