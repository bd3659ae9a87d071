/*
 * Turns console key events into the queue that next_key, wait_key and discard_keys draw on.
 * read_events does the waiting and reading: it puts the console into key mode, sleeps on the input
 * and the closing event together, and queues the codes of the presses. Once closed_ is set it
 * stays set and nothing more is read, though keys already queued are still handed out.
 */
#include "platform/windows/console_keyboard.h"

#include "platform/stream_device.h"
#include "platform/windows/console_close.h"
#include "platform/windows/console_input.h"
#include "platform/windows/scan_code_table.h"
#include "platform/windows/windows_streams.h"

#include <array>
#include <windows.h>

namespace vordel::platform {

namespace {

WindowsKeyState key_state(DWORD control_keys)
{
    return {
        .shift = (control_keys & SHIFT_PRESSED) != 0,
        .ctrl = (control_keys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0,
        .alt = (control_keys & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0,
        .caps_lock = (control_keys & CAPSLOCK_ON) != 0,
        .num_lock = (control_keys & NUMLOCK_ON) != 0,
    };
}

} // namespace

WindowsConsoleKeyboard::WindowsConsoleKeyboard() : closed_ { !standard_handle_is_console(Stream::input) } { }

void WindowsConsoleKeyboard::read_events(unsigned long wait_ms)
{
    if (closed_) {
        return;
    }
    // Taken at each read, so that reading works again after a give_back in between.
    console_input::take();
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const std::array<HANDLE, 2> waited_for { input, console_closing_event() };
    const DWORD ready
        = WaitForMultipleObjects(static_cast<DWORD>(waited_for.size()), waited_for.data(), FALSE, wait_ms);
    // Index 0, the input, wins when both are signalled, so events already waiting are read before
    // this wait reports the closing.
    if (ready == WAIT_FAILED || ready == WAIT_OBJECT_0 + 1) {
        closed_ = true;
        return;
    }
    if (ready != WAIT_OBJECT_0) {
        return;
    }
    std::array<INPUT_RECORD, 32> events {};
    DWORD got = 0;
    if (ReadConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &got) == 0) {
        closed_ = true;
        return;
    }
    for (DWORD i = 0; i < got; ++i) {
        const INPUT_RECORD& event = events[i];
        if (event.EventType != KEY_EVENT || event.Event.KeyEvent.bKeyDown == 0) {
            continue;
        }
        const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
        const WindowsKeyPress press
            = windows_key_press({ static_cast<std::uint8_t>(key.wVirtualScanCode),
                                    (key.dwControlKeyState & ENHANCED_KEY) != 0, key.wVirtualKeyCode },
                key_state(key.dwControlKeyState));
        // Modifiers alone and window chords such as Alt+Enter give no key code and queue nothing;
        // a press with a repeat count of 3 is queued three times.
        for (WORD repeat = 0; press.key && repeat < key.wRepeatCount; ++repeat) {
            keys_.push_back(*press.key);
        }
    }
}

bool WindowsConsoleKeyboard::keyboard_closed()
{
    closed_ = closed_ || console_closing();
    return closed_;
}

// The program polls only to wait for a key, so a poll that finds none
// sleeps until the console has an event or closes, and the next poll is
// answered at once: no timer wakes the process.
std::optional<KeyCode> WindowsConsoleKeyboard::next_key()
{
    if (keys_.empty()) {
        read_events(INFINITE);
    }
    if (keys_.empty()) {
        return std::nullopt;
    }
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

void WindowsConsoleKeyboard::discard_keys()
{
    read_events(0);
    keys_.clear();
}

std::optional<KeyCode> WindowsConsoleKeyboard::wait_key()
{
    // A wake may bring only a key release, so this waits again until there is a key or the
    // closing; next_key then returns without sleeping.
    while (keys_.empty() && !closed_) {
        read_events(INFINITE);
    }
    return next_key();
}

} // namespace vordel::platform
