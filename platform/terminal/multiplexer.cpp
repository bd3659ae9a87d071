/*
 * Tells from the TMUX, STY and TERM entries whether a multiplexer, or GNU screen in particular,
 * surrounds the program.
 */
#include "platform/terminal/multiplexer.h"

#include "platform/terminal/environment_value.h"

#include <array>
#include <string_view>

namespace vordel::platform {

namespace {

constexpr std::string_view gnu_screen_term = "screen";
constexpr std::array<std::string_view, 2> multiplexer_terms { gnu_screen_term, "tmux" };

} // namespace

bool inside_multiplexer(const char* const* environment)
{
    if (!environment_value(environment, "TMUX").empty() || inside_gnu_screen(environment)) {
        return true;
    }
    const std::string_view term = environment_value(environment, "TERM");
    // Reached only with TMUX and STY empty and TERM not starting with screen, so a TERM such as
    // tmux-256color matches here.
    for (const std::string_view name : multiplexer_terms) {
        if (term.starts_with(name)) {
            return true;
        }
    }
    return false;
}

bool inside_gnu_screen(const char* const* environment)
{
    // TMUX must be empty first: tmux may itself set TERM to screen-256color, and a tmux started
    // within screen can inherit STY.
    return environment_value(environment, "TMUX").empty()
        && (!environment_value(environment, "STY").empty()
            || environment_value(environment, "TERM").starts_with(gnu_screen_term));
}

} // namespace vordel::platform
