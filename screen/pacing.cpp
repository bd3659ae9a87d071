#include "screen/pacing.h"

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/steady_clock.h"
#include "runtime/pace/service_costs.h"

#include <algorithm>

namespace vordel::screen {

namespace {

using runtime::pace::Machine;

std::uint64_t due_ns(const PaceState& pace)
{
    return pace.started_ns + pace.modelled_ps / 1000 / pace.speed;
}

} // namespace

void start_pacing(Machine machine, std::uint32_t speed)
{
    using namespace runtime::pace;
    pace_state() = PaceState {
        .machine = machine,
        .active = machine != Machine::none,
        .speed = std::max<std::uint32_t>(speed, 1),
        .started_ns = platform::steady_now_ns(),
        .modelled_ps = 0,
        .plot_ps = picoseconds(plot_point_cycles(machine), machine),
        .pixel_ps = picoseconds(write_pixel_cycles(machine), machine),
        .character_ps = picoseconds(draw_character_cycles(machine), machine),
    };
}

void wait_for_pace()
{
    PaceState& pace = pace_state();
    // The drawing may run a frame ahead of the machine before it sleeps, so
    // that it wakes about once a frame, where a wake-up per point would
    // cost more than it shows; and it looks at the screen and the keyboard
    // once a frame while it sleeps.
    const std::uint64_t frame_ns = platform::display_frame_interval_ns();
    const std::uint64_t due = due_ns(pace);
    for (std::uint64_t now = platform::steady_now_ns(); now + frame_ns < due;
         now = platform::steady_now_ns()) {
        platform::display_refresh_due();
        if (platform::keyboard_idle_until(std::min(due, now + frame_ns)) == platform::PaceWait::finish) {
            pace.active = false;
            return;
        }
    }
}

void sleep_countdown()
{
    const PaceState& pace = pace_state();
    const std::uint64_t countdown_ps
        = runtime::pace::picoseconds(runtime::pace::pause_countdown_cycles(pace.machine), pace.machine);
    platform::sleep_until_ns(platform::steady_now_ns() + countdown_ps / 1000 / pace.speed);
}

} // namespace vordel::screen
