#pragma once

#include "runtime/pace/machines.h"

#include <cstdint>

namespace vordel::screen {

// A paced run: the picture drawn as fast as the modelled machine drew it.
// The services and the program charge what each step would have cost that
// machine; each plotted point and printed line then waits until its
// modelled time has come, so the arithmetic runs at full speed and only
// the screen keeps the machine's pace. Nothing it does changes a result.
struct PaceState {
    runtime::pace::Machine machine { runtime::pace::Machine::none };
    bool active { false }; // still keeping pace: paced, and not finished early
    std::uint32_t speed { 1 }; // a whole multiple of the machine's speed
    std::uint64_t started_ns { 0 }; // on the steady clock
    std::uint64_t modelled_ps { 0 }; // the machine's time so far
    // The screen services' costs on this machine.
    std::uint64_t plot_ps { 0 };
    std::uint64_t pixel_ps { 0 };
    std::uint64_t character_ps { 0 };
};

// Inline, as every plotted point charges it; constant-initialised, so no
// guard is taken on the way.
inline PaceState& pace_state()
{
    static constinit PaceState pace;
    return pace;
}

// From now on, at the machine's pace (none: as fast as the host allows),
// or at `speed` times it.
void start_pacing(runtime::pace::Machine machine, std::uint32_t speed = 1);

// The program's own statements, charged by the program.
inline void charge_pace(std::uint64_t picoseconds)
{
    pace_state().modelled_ps += picoseconds;
}

// Waits until the machine would have come this far, showing the screen
// meanwhile. The finishing chord ends the pacing: the rest comes at once.
// Unpaced, it is one test.
void wait_for_pace();
inline void keep_pace()
{
    if (pace_state().active) {
        wait_for_pace();
    }
}

// A plotted point's time (and its pixel's, when it wrote one), then the
// wait for it. Unpaced, it is one test: nothing reads the machine's time
// then, and pacing never starts again once it ended.
inline void pace_plotted_point(bool pixel_written)
{
    PaceState& pace = pace_state();
    if (pace.active) {
        pace.modelled_ps += pace.plot_ps + (pixel_written ? pace.pixel_ps : 0);
        wait_for_pace();
    }
}

// The pause's busy countdown as long as it lasted on the machine; keys
// typed meanwhile are left for the pause to discard.
void sleep_countdown();

} // namespace vordel::screen
