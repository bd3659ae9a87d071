#include "platform/browser/browser_keyboard.h"

#include "platform/browser/browser_key_table.h"
#include "platform/browser/page_calls.h"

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

std::optional<KeyCode> BrowserKeyboard::next_key()
{
    if (const auto key = take_pc_key()) {
        return key;
    }
    vordel_page_wait_key(poll_wait_ms);
    return take_pc_key();
}

void BrowserKeyboard::discard_keys()
{
    vordel_page_discard_keys();
}

std::optional<KeyCode> BrowserKeyboard::wait_key()
{
    for (;;) {
        if (const auto key = take_pc_key()) {
            return key;
        }
        vordel_page_wait_key(-1);
    }
}

} // namespace vordel::platform
