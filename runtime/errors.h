#pragma once

#include <atomic>
#include <cstdint>

namespace vordel::runtime {

// A run-time error number: 1 to 255 for the services' errors, the
// catalogue key itself for the run time's own conditions (0x9000 up).
enum class RunTimeError : std::uint16_t {
    none = 0,
    illegal_function_call = 5,
    overflow = 6,
    out_of_memory = 7,
    division_by_zero = 11,
    out_of_string_space = 14,
    string_formula_too_complex = 16,
    string_space_corrupt = 0x9000,
    out_of_stack_space = 0x9007,
    requires_newer_platform = 0x9800,
    initialization_failed = 0x9801,
    no_memory_for_strings = 0x9802,
};

// Numbers from here up are start-up errors: no location, no pause.
inline constexpr std::uint16_t first_start_up_error = 0x9800;
// Numbers from here up are reported without " in ".
inline constexpr std::uint16_t first_unplaced_error = 0x9400;

// Where in the program module the failing work was called from.
struct CallSite {
    std::uint16_t code_base { 0 };
    std::uint16_t return_offset { 0 };
};

// What the program module's call in progress is: a call of a service, or
// its own arithmetic (an integer overflow trap there is error 6, inside a
// service error 5).
enum class CallKind : std::uint8_t { service = 0, own_code = 1 };

struct ProgramCall {
    std::uint16_t return_offset { 0 };
    CallKind kind { CallKind::service };
};

// The program module's call in progress. The program marks each call it
// makes with the call's own return offset; a raise inside that call, or
// inside a service it calls, reports this place. It is written before
// nearly every statement and read only by a raise, so it is reached inline.
inline constinit ProgramCall call_in_progress {};

inline void enter_call(ProgramCall call)
{
    // Field by field, which stores two constants; a copy of the whole
    // record goes through the stack.
    call_in_progress.return_offset = call.return_offset;
    call_in_progress.kind = call.kind;
    // A fault signal's handler reads it: the store stays before the work.
    std::atomic_signal_fence(std::memory_order_seq_cst);
}
CallKind current_call_kind();
CallSite current_call_site();

RunTimeError current_error();

// How the run ends, as start-up installs it. The services stand below the
// run's frame, so they end the run through this one way out instead of
// calling up into the frame. Neither function returns.
struct WayOut {
    void (*end)() { nullptr }; // the orderly end
    void (*error_end)(RunTimeError number, CallSite site) { nullptr }; // the report, then the orderly end
};

// A fresh error state for a run: no error, no call in progress, the
// program's code placed at code_base, and the run's way out.
void start_error_state(std::uint16_t code_base, WayOut way_out);

// Releases the failing statement's temporaries, re-establishes the numeric
// settings, then reports the error and ends the program; never returns.
[[noreturn]] void raise_run_time_error(RunTimeError number);
// The orderly end, from a service that sees the program can go no further
// (the end of its input); never returns.
[[noreturn]] void end_run();

} // namespace vordel::runtime
