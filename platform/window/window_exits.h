#pragma once

#include <cstdint>

namespace vordel::platform {

// The ways out of a run that the window's libraries take on their own, made
// like the run's own ways out: the terminal given back as it was found, and
// one line on standard error that says why.
namespace window_exits {

// A run whose display server went away, or refused a request for its
// window (destroyed from outside), ends as a failure of its host, with the
// status the X library's own end gives.
inline constexpr std::uint8_t lost_display_status = 1;

// The terminal is given back at every exit, also one a library makes.
// Registered once a process.
void give_terminal_back_at_exit();

// For a process whose SDL speaks to an X server: the X library's fatal
// errors, a lost connection and a refused request, end the run with
// lost_display_status instead of its own report of several lines.
void end_on_lost_x_server();

} // namespace window_exits

} // namespace vordel::platform
