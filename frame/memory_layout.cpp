/*
 * Computes the data segment's boundaries as offsets from its start; a layout that does not fit is
 * returned all the same, and the caller has to ask.
 */
#include "frame/memory_layout.h"

#include "frame/run_state.h"
#include "frame/start_state.h"
#include "runtime/error_state.h"
#include "screen/console_state.h"
#include "screen/screen_state.h"

#include <algorithm>

namespace vordel::runtime {

namespace {

// The run time's own static data: its process-wide records.
constexpr std::size_t run_time_static_bytes = sizeof(screen::ScreenState) + sizeof(screen::ConsoleState)
    + sizeof(RunState) + sizeof(ErrorState) + sizeof(call_in_progress) + sizeof(StartState);

} // namespace

MemoryLayout lay_out_memory(std::size_t memory_available, std::size_t module_static_bytes)
{
    MemoryLayout layout;
    layout.data_segment_bytes = std::min(memory_available, largest_data_segment);
    layout.static_data_bytes = run_time_static_bytes + module_static_bytes;
    layout.stack_top = layout.static_data_bytes + stack_area_bytes;
    // Clearing the lowest bit can cost a byte: with stack_top and the segment both at 5047, the
    // stack fits but the string space ends at 5046 and does not.
    layout.string_space_end = layout.data_segment_bytes & ~std::size_t { 1 };
    return layout;
}

} // namespace vordel::runtime
