#pragma once

#include "platform/key_code.h"
#include "platform/window_chords.h"

#include <SDL_scancode.h>
#include <cstdint>
#include <optional>

namespace vordel::platform {

// What one key press in the window stands for: the PC keyboard's code for
// it, one of the window's commands, or nothing at all (a modifier alone, a
// key the PC keyboard does not have, a combination its BIOS ignores).
struct WindowKeyPress {
    std::optional<KeyCode> key;
    WindowCommand command { WindowCommand::none };

    friend constexpr bool operator==(const WindowKeyPress&, const WindowKeyPress&) = default;
};

// The physical key (an SDL scancode, read as the US layout's key in that
// place, since the PC's codes belong to that layout) with the event's
// modifier and lock state (SDL_Keymod bits).
WindowKeyPress window_key_press(SDL_Scancode scancode, std::uint16_t modifiers);

} // namespace vordel::platform
