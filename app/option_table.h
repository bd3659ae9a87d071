#pragma once

#include "app/command_line.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vordel::app {

// How an option's value is taken into the settings: nothing to say, or
// what is wrong with the value ("is none of ..."). `asked` is how the user
// gave it ("--display=tv", "VORDEL_DISPLAY=tv"), for what is said later.
using OptionSetter
    = std::optional<std::string> (*)(RunSettings& settings, std::string_view value, std::string_view asked);

// An option that ends the command line's reading at once, with what it shows.
enum class Shows : std::uint8_t { nothing = 0, help = 1, version = 2 };

// One option of the command line, with the environment entry beside it.
struct Option {
    std::string_view name {}; // as typed after "--"
    std::string_view value_name {}; // as the help shows the value; empty: a switch, which takes none
    const char* entry { nullptr }; // the environment entry beside it; none for null
    std::string_view entry_on {}; // for a switch, the entry's value that turns it on
    // The help's line; "{}" stands for what `filled_in` makes (the
    // option's choices, a window's chords), kept in their own tables.
    std::string_view help {};
    std::string (*filled_in)() { nullptr };
    OptionSetter set { nullptr };
    // What an entry's value that is none of the choices leads to, since an
    // entry is never refused.
    std::string_view otherwise {};
    Shows shows { Shows::nothing };
};

// Every option, in the order the help lists them.
std::span<const Option> command_line_options();

} // namespace vordel::app
