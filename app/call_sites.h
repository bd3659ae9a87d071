/*
 * Constants that tie a run-time fault to the place in the picture program where it happened. The
 * grid walk passes those from store_first_point to store_angle to enter_call just before the step
 * each one covers, so a new step there needs its mark set first.
 */
#pragma once

#include "runtime/errors.h"

namespace vordel::app::call_site {

using runtime::CallKind;
using runtime::ProgramCall;

// Each call the picture program makes, in program order, with its return
// offset: an error report names the call by it.
inline constexpr ProgramCall clear_text_screen { 0x0013, CallKind::service };
inline constexpr ProgramCall set_screen_mode { 0x0021, CallKind::service };
inline constexpr ProgramCall set_world_window { 0x0045, CallKind::service };
inline constexpr ProgramCall clear_graphics_screen { 0x0050, CallKind::service };
inline constexpr ProgramCall print_caption { 0x005C, CallKind::service };
// One mark covers both first stores, x and then y.
inline constexpr ProgramCall store_first_point { 0x0071, CallKind::own_code };
inline constexpr ProgramCall compare_column_end { 0x0082, CallKind::own_code };
// Entered only once y is equal to or above 2.0; it covers the step of x and the reset of y to
// -2.0.
inline constexpr ProgramCall store_next_column { 0x0098, CallKind::own_code };
inline constexpr ProgramCall store_next_y { 0x00AA, CallKind::own_code };
inline constexpr ProgramCall compare_walk_end { 0x00BB, CallKind::own_code };
// From here to store_angle, the marks are entered only for a point mapped alone; a pair leaves
// them out.
inline constexpr ProgramCall power_of_x { 0x00CD, CallKind::service };
inline constexpr ProgramCall power_of_y { 0x00DE, CallKind::service };
inline constexpr ProgramCall log_of_sum { 0x00E6, CallKind::service };
inline constexpr ProgramCall store_log_r2 { 0x00EF, CallKind::own_code };
inline constexpr ProgramCall atan_of_quotient { 0x0101, CallKind::service };
inline constexpr ProgramCall store_angle { 0x010A, CallKind::own_code };
inline constexpr ProgramCall plot_point { 0x011F, CallKind::service };
inline constexpr ProgramCall locate_prompt { 0x0133, CallKind::service };
inline constexpr ProgramCall print_prompt { 0x013F, CallKind::service };
inline constexpr ProgramCall poll_key { 0x0147, CallKind::service };
inline constexpr ProgramCall compare_key { 0x0152, CallKind::service };
inline constexpr ProgramCall end_program { 0x015C, CallKind::service };

} // namespace vordel::app::call_site
