#include "runtime/numeric/numeric_unit.h"

#include "platform/console.h"
#include "runtime/errors.h"
#include "runtime/numeric.h"

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <string_view>

namespace vordel::runtime {

namespace numeric_unit {

void raise_fault(std::uint16_t flags)
{
    // 0/0 raises invalid alone, so a zero-divide flag means a true pole.
    const bool pole = (flags & condition::zero_divide) != 0 && (flags & condition::invalid) == 0;
    raise_run_time_error(pole ? RunTimeError::division_by_zero : RunTimeError::overflow);
}

} // namespace numeric_unit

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

// The entry NO87= in the environment carries a message to show at start;
// its leading spaces are dropped and an empty one shows nothing.
void echo_start_message()
{
    const char* entry = std::getenv("NO87");
    if (entry == nullptr) {
        return;
    }
    std::string_view message { entry };
    message.remove_prefix(std::min(message.find_first_not_of(' '), message.size()));
    if (message.empty()) {
        return;
    }
    for (const char c : message) {
        platform::console_write(static_cast<std::uint8_t>(c));
    }
    platform::console_write('\r');
    platform::console_write('\n');
}

bool holds_fixed_settings()
{
    return (numeric_unit::control_word() & control_word_defined_bits)
        == (fixed_settings.hardware_control_word() & control_word_defined_bits)
        && (numeric_unit::sse_register() & ~sse_flag_bits) == sse_control;
}

} // namespace

bool start_numeric_unit()
{
    FoundEnvironment& found = found_environment();
    if (!found.saved) {
        found.saved = std::fegetenv(&found.environment) == 0;
    }
    establish_numeric_settings();
    const bool settled = holds_fixed_settings();
    echo_start_message();
    return settled;
}

void establish_numeric_settings()
{
    numeric_unit::load_control_word(fixed_settings.hardware_control_word());
    numeric_unit::set_sse_register(sse_control);
    numeric_unit::clear_x87_flags();
}

void stop_numeric_unit()
{
    FoundEnvironment& found = found_environment();
    if (found.saved) {
        std::fesetenv(&found.environment);
        found.saved = false;
    }
}

} // namespace vordel::runtime
