#pragma once

#include <string>
#include <string_view>

namespace vordel::app {

// A table of choices is rows with a `name`, as the user spells it, and the
// choice it stands for. These read every such table alike.

// The row of the name, or none.
template <typename Names>
const typename Names::value_type* row_named(const Names& names, std::string_view name)
{
    for (const auto& row : names) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// The names as text lists them: "a, b, c" in a message, "a, b or c" in the
// help.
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
