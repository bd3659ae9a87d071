#include "platform/console.h"
#include "runtime/errors.h"
#include "runtime/numeric/numeric.h"

#include <algorithm>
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

} // namespace

bool start_numeric_unit()
{
    numeric_unit::save_found_environment();
    establish_numeric_settings();
    const bool settled = numeric_unit::holds_fixed_settings();
    echo_start_message();
    return settled;
}

void establish_numeric_settings()
{
    numeric_unit::establish_settings();
}

void stop_numeric_unit()
{
    numeric_unit::restore_found_environment();
}

} // namespace vordel::runtime
