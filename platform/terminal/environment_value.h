#pragma once

#include <string_view>

namespace vordel::platform {

// The value of an entry in an environment block (NAME=value strings, ended
// by a null pointer); empty when the entry is missing.
inline std::string_view environment_value(const char* const* environment, std::string_view name)
{
    for (; environment != nullptr && *environment != nullptr; ++environment) {
        const std::string_view entry { *environment };
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
            return entry.substr(name.size() + 1);
        }
    }
    return {};
}

} // namespace vordel::platform
