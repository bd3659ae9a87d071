#pragma once

#include <string>
#include <string_view>

namespace vordel::app {

// The names of a table of choices (rows with a `name`), as text lists them:
// "a, b, c" in a message, "a, b or c" in the help.
template <typename Names>
std::string listed_names(const Names& names, std::string_view last_separator)
{
    std::string listed;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (i > 0) {
            listed += i + 1 == std::size(names) ? last_separator : std::string_view { ", " };
        }
        listed += names[i].name;
    }
    return listed;
}

} // namespace vordel::app
