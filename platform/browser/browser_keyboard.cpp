/*
 * Turns the page's waiting key presses into key codes as they are asked for. idle_until has to
 * read ahead to find the finishing chord and puts the other keys in typed_ahead_, so readers empty
 * that queue before they ask the page, or keys would come out of order.
 */
#include "platform/browser/browser_keyboard.h"

#include "platform/browser/browser_key_table.h"
#include "platform/browser/page_calls.h"
#include "platform/finish_chord.h"
#include "platform/steady_clock.h"

#include <array>
#include <string_view>

namespace vordel::platform {

namespace {

// Long enough for every KeyboardEvent.code name the table knows; a longer
// one is no PC key.
constexpr std::size_t code_capacity = 32;

// The oldest waiting press that stands for a PC key; the presses before it
// that stand for none are dropped.
std::optional<KeyCode> take_pc_key()
{
    std::array<char, code_capacity> code {};
    for (;;) {
        const int modifier_bits = vordel_page_take_key(code.data(), code.size());
        if (modifier_bits < 0) {
            return std::nullopt;
        }
        if (const auto key = browser_key_code(std::string_view { code.data() }, modifier_bits)) {
            return key;
        }
    }
}

} // namespace

std::optional<KeyCode> BrowserKeyboard::take_typed_key()
{
    if (!typed_ahead_.empty()) {
        const KeyCode key = typed_ahead_.front();
        typed_ahead_.pop_front();
        return key;
    }
    return take_pc_key();
}

std::optional<KeyCode> BrowserKeyboard::next_key()
{
    if (const auto key = take_typed_key()) {
        return key;
    }
    // Only idle_until fills typed_ahead_, found empty just above, so the page alone is asked after
    // the wait. A press that stands for no PC key can end the wait with an empty result.
    vordel_page_wait_key(poll_wait_ms);
    return take_pc_key();
}

void BrowserKeyboard::discard_keys()
{
    typed_ahead_.clear();
    vordel_page_discard_keys();
}

std::optional<KeyCode> BrowserKeyboard::wait_key()
{
    for (;;) {
        if (const auto key = take_typed_key()) {
            return key;
        }
        vordel_page_wait_key(-1);
    }
}

PaceWait BrowserKeyboard::idle_until(std::uint64_t deadline_ns)
{
    constexpr std::uint64_t ns_per_ms = 1'000'000;
    for (;;) {
        // The presses are drained before the clock is read, so a chord already typed gives finish
        // even when the deadline has passed.
        while (const auto key = take_pc_key()) {
            if (*key == finish_chord) {
                vordel_page_pace_ended();
                return PaceWait::finish;
            }
            typed_ahead_.push_back(*key);
        }
        const std::uint64_t now = steady_now_ns();
        if (now >= deadline_ns) {
            return PaceWait::deadline;
        }
        // Rounded up, so that the last part of a millisecond waits 1 ms instead of spinning on 0:
        // 2,500,000 ns left gives 3 ms.
        const auto wait_ms = static_cast<int>((deadline_ns - now + ns_per_ms - 1) / ns_per_ms);
        if (vordel_page_idle(wait_ms) != 0) {
            vordel_page_pace_ended();
            return PaceWait::finish;
        }
    }
}

} // namespace vordel::platform
