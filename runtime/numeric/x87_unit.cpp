/*
 * Sets the x87 control word and SSE register to the fixed settings, and restores the process's own
 * environment afterwards. Saving must precede establishing, or the restore would bring back the
 * fixed settings. Save and restore share one static record.
 */
#include "runtime/numeric/working_unit.h"

#if defined(VORDEL_X87_UNIT)

#include <cfenv>

namespace vordel::runtime::numeric_unit {

namespace {

// The numeric environment as the process had it, given back at the stop.
struct FoundEnvironment {
    bool saved { false };
    std::fenv_t environment {};
};

FoundEnvironment& found_environment()
{
    static FoundEnvironment found;
    return found;
}

} // namespace

void save_found_environment()
{
    FoundEnvironment& found = found_environment();
    // A repeated save keeps the first environment until a restore.
    if (!found.saved) {
        found.saved = std::fegetenv(&found.environment) == 0;
    }
}

void establish_settings()
{
    load_control_word(fixed_settings.hardware_control_word());
    set_sse_register(sse_control);
    clear_x87_flags();
}

bool holds_fixed_settings()
{
    // SSE's sticky flags are masked out, since ordinary arithmetic sets them.
    return (control_word() & control_word_defined_bits)
        == (fixed_settings.hardware_control_word() & control_word_defined_bits)
        && (sse_register() & ~sse_flag_bits) == sse_control;
}

void restore_found_environment()
{
    FoundEnvironment& found = found_environment();
    if (found.saved) {
        std::fesetenv(&found.environment);
        found.saved = false;
    }
}

} // namespace vordel::runtime::numeric_unit

#endif
