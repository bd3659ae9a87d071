#include "runtime/errors.h"

#include "runtime/message_catalogue.h"
#include "runtime/numeric.h"
#include "runtime/report_output.h"
#include "runtime/run_state.h"
#include "runtime/startup.h"
#include "screen/texts.h"

#include <array>

namespace vordel::runtime {

namespace {

std::string_view hex4(std::uint16_t value, std::array<char, 4>& digits)
{
    constexpr std::string_view hex_digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digits[digits.size() - 1 - i] = hex_digits[(value >> (4 * i)) & 0xFU];
    }
    return { digits.data(), digits.size() };
}

void write_report(std::uint16_t number, CallSite site)
{
    report_line_break();
    write_message(number);
    if (number < first_start_up_error) {
        if (number < first_unplaced_error) {
            write_message(message_key::in);
        }
        write_message(message_key::module);
        const auto& name = run_state().module->module_name;
        report_write({ name.data(), name.size() });
        write_message(message_key::at_address);
        std::array<char, 4> digits {};
        report_write(hex4(site.code_base, digits));
        report_write(":");
        report_write(hex4(site.return_offset, digits));
    }
    report_line_break();
}

} // namespace

void enter_call(std::uint16_t return_offset) { run_state().call_site.return_offset = return_offset; }

CallSite current_call_site() { return run_state().call_site; }

RunTimeError current_error() { return run_state().current_error; }

void raise_run_time_error(RunTimeError number)
{
    const CallSite site = current_call_site();
    run_state().current_error = number;
    screen::release_all_temporaries();
    establish_numeric_settings();
    write_report(static_cast<std::uint16_t>(number), site);
    end_program();
}

void report_fatal_error(std::uint8_t code)
{
    write_message(message_key::fatal_heading);
    write_message(static_cast<std::uint16_t>(message_key::fatal_base + code));
    end_program_with_status(fatal_exit_status);
}

} // namespace vordel::runtime
