#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vordel::app {

// Where the user asks the screen to be shown.
enum class DisplayChoice : std::uint8_t {
    automatic = 0, // the best available: a window, else the terminal, else none
    window = 1,
    terminal = 2,
    mono = 3, // a monochrome text display, which cannot show the picture
    none = 4, // no display: the screen is kept in memory
};

struct DisplayChoiceName {
    std::string_view name;
    DisplayChoice choice { DisplayChoice::automatic };
};

// As the user spells them, on the command line and in VORDEL_DISPLAY.
inline constexpr std::array display_choice_names {
    DisplayChoiceName { "window", DisplayChoice::window },
    DisplayChoiceName { "terminal", DisplayChoice::terminal },
    DisplayChoiceName { "mono", DisplayChoice::mono },
    DisplayChoiceName { "none", DisplayChoice::none },
};

} // namespace vordel::app
