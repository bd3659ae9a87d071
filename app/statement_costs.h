#pragma once

#include "runtime/pace/service_costs.h"

namespace vordel::app {

// The picture program's own statements, as the instructions a compiled
// loop of the time runs for them, with the services they call.
namespace statement {

using runtime::pace::Step;
using enum runtime::pace::Instruction;

// y + step, and a variable with the constant 2 for a power.
inline constexpr Step step_y[] = { { fld_single }, { fadd_single } };
inline constexpr Step power_operands[] = { { fld_single, 2 } };
// The two squares added, and y / x, kept on the coprocessor's stack.
inline constexpr Step sum[] = { { fadd } };
inline constexpr Step quotient[] = { { fld_single }, { fdiv_single } };
inline constexpr Step loop_back[] = { { jump_taken } };
// The next column: x + step stored, and y set to its start.
inline constexpr Step next_column[] = {
    { fld_single },
    { fadd_single },
    { fst_single },
    { fwait },
    { load_word, 2 },
    { store_word, 2 },
    { jump_taken },
};

} // namespace statement

// One grid point's statements: the two loop tests, the next y, the two
// powers, the logarithm of their sum and the arctangent of the quotient
// with their stores, and the jump back. Plotting the point is the screen
// service's own cost.
constexpr runtime::pace::Cycles point_statements_cycles(runtime::pace::Machine machine)
{
    using namespace runtime::pace;
    using namespace statement;
    Cycles total = cycles_of(
        { sequence::compare_single, step_y, sequence::store_single, sequence::compare_single, power_operands,
            power_operands, sum, sequence::store_single, quotient, sequence::store_single, loop_back },
        machine);
    total += real_power_cycles(machine);
    total += real_power_cycles(machine);
    total += real_log_cycles(machine);
    total += real_atan_cycles(machine);
    return total;
}

constexpr runtime::pace::Cycles next_column_cycles(runtime::pace::Machine machine)
{
    return runtime::pace::cycles_of(statement::next_column, machine);
}

// The whole picture as a run on a console draws it: every point's
// statements and plot, a pixel for each of the points that land on the
// screen, each column's statements, and the caption's and the prompt's
// characters.
namespace picture_counts {
inline constexpr std::uint64_t points = 19'841;
inline constexpr std::uint64_t pixels = 12'180;
inline constexpr std::uint64_t columns = 124;
inline constexpr std::uint64_t characters = 58 + 25;
} // namespace picture_counts

// The modelled time of the whole picture, in picoseconds, as the run
// charges it: each step rounded on its own.
constexpr std::uint64_t picture_picoseconds(runtime::pace::Machine machine)
{
    using namespace runtime::pace;
    const auto ps = [machine](Cycles cycles) { return picoseconds(cycles, machine); };
    return picture_counts::points * (ps(point_statements_cycles(machine)) + ps(plot_point_cycles(machine)))
        + picture_counts::pixels * ps(write_pixel_cycles(machine))
        + picture_counts::columns * ps(next_column_cycles(machine))
        + picture_counts::characters * ps(draw_character_cycles(machine));
}

} // namespace vordel::app
