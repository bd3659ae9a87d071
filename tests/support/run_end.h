#pragma once

#include "runtime/errors.h"
#include "support/test_host.h"

#include <optional>

namespace vordel::testing {

// The exit status of a call that must end the run (the test host's exit,
// thrown); none when it returns.
template <class Call>
std::optional<int> exit_status_of(Call&& call)
{
    try {
        call();
    } catch (const platform::TestHost::Exit& exit) {
        return exit.status;
    }
    return std::nullopt;
}

// The error a call raises; none when it returns or ends the run in order.
template <class Call>
runtime::RunTimeError error_of(Call&& call)
{
    if (!exit_status_of(call)) {
        return runtime::RunTimeError::none;
    }
    return runtime::current_error();
}

} // namespace vordel::testing
