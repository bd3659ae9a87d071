#include "platform/terminal/multiplexer.h"

#include "platform/terminal/environment_value.h"

#include <array>
#include <string_view>

namespace vordel::platform {

namespace {

constexpr std::array<std::string_view, 2> multiplexer_terms { "screen", "tmux" };

} // namespace

bool inside_multiplexer(const char* const* environment)
{
    if (!environment_value(environment, "TMUX").empty()) {
        return true;
    }
    const std::string_view term = environment_value(environment, "TERM");
    for (const std::string_view name : multiplexer_terms) {
        if (term.starts_with(name)) {
            return true;
        }
    }
    return false;
}

} // namespace vordel::platform
