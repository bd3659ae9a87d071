/*
 * Prints the last message of a failing run and then ends the process. Run-time errors get a report
 * with their place and take the ordinary program end; fatal errors get a heading and a text, and
 * leave with fatal_exit_status. Both paths call report_start before writing.
 */
#include "runtime/frame/error_report.h"

#include "platform/console.h"
#include "runtime/frame/report_output.h"
#include "runtime/frame/run_state.h"
#include "runtime/frame/start_state.h"
#include "runtime/message_catalogue.h"
#include "runtime/startup.h"

#include <array>

namespace vordel::runtime {

namespace {

// Fills from the right and pads with zeros, so 0x2B gives 002B. The view points into the caller's
// array, and the next call with that array overwrites it.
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
    report_start();
    report_line_break();
    write_message(number);
    // Start-up errors skip this block and so never read run_state().module, which must be set for
    // lower numbers. Error 11 and 0x9000 both get " in " before the module; numbers from 0x9400 do
    // not.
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

void report_error_and_end(RunTimeError number, CallSite site)
{
    write_report(static_cast<std::uint16_t>(number), site);
    end_program();
}

void report_fatal_error(std::uint8_t code)
{
    report_start();
    write_message(message_key::fatal_heading);
    write_message(static_cast<std::uint16_t>(message_key::fatal_base + code));
    // Before the end steps are in place (the stack could not be placed)
    // there is nothing to put back.
    if (!start_state().end_steps_in_place) {
        platform::process_exit(fatal_exit_status);
    }
    end_program_with_status(fatal_exit_status);
}

} // namespace vordel::runtime
