/*
 * Keeps the process's single error record and the ways out of a run. start_error_state comes
 * first; afterwards a raise or an orderly end leaves through the installed function pointers, with
 * abort behind them in case a pointer is null or returns.
 */
#include "runtime/errors.h"

#include "runtime/error_state.h"
#include "runtime/numeric/numeric.h"
#include "runtime/texts.h"

#include <cstdlib>

namespace vordel::runtime {

ErrorState& error_state()
{
    static ErrorState state;
    return state;
}

void start_error_state(std::uint16_t code_base, WayOut way_out)
{
    ErrorState& state = error_state();
    state = ErrorState {};
    state.code_base = code_base;
    call_in_progress = {};
    state.way_out = way_out;
}

CallKind current_call_kind()
{
    return call_in_progress.kind;
}

CallSite current_call_site()
{
    return { error_state().code_base, call_in_progress.return_offset };
}

RunTimeError current_error()
{
    return error_state().current_error;
}

void raise_run_time_error(RunTimeError number)
{
    ErrorState& state = error_state();
    // Copied before the clean-up calls, so nothing they do to call_in_progress can change the
    // place reported.
    const CallSite site = current_call_site();
    state.current_error = number;
    release_all_temporaries();
    establish_numeric_settings();
    if (state.way_out.error_end != nullptr) {
        state.way_out.error_end(number, site);
    }
    // No run was started: there is nowhere to report to.
    std::abort();
}

void end_run()
{
    if (const auto end = error_state().way_out.end; end != nullptr) {
        end();
    }
    std::abort();
}

} // namespace vordel::runtime
