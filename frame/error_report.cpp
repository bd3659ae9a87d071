#include "frame/error_report.h"

#include "frame/report_output.h"
#include "frame/run_state.h"
#include "frame/start_state.h"
#include "frame/startup.h"
#include "platform/console.h"
#include "platform/display.h"
#include "runtime/message_catalogue.h"
#include "screen/console_state.h"

#include <array>
#include <string>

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

// The report's text: a line break, the message, and for the services'
// errors the module and the address of the failing call.
std::string report_text(std::uint16_t number, CallSite site)
{
    std::string text { "\r\n" };
    text += message_of(number);
    if (number < first_start_up_error) {
        if (number < first_unplaced_error) {
            text += message_of(message_key::in);
        }
        text += message_of(message_key::module);
        const auto& name = run_state().module->module_name;
        text.append(name.data(), name.size());
        text += message_of(message_key::at_address);
        std::array<char, 4> digits {};
        text += hex4(site.code_base, digits);
        text += ':';
        text += hex4(site.return_offset, digits);
    }
    text += "\r\n";
    return text;
}

} // namespace

void report_error_and_end(RunTimeError number, CallSite site)
{
    const std::string report = report_text(static_cast<std::uint16_t>(number), site);
    report_start();
    report_write(report);
    // On a screen that goes with the end, the report is said again after it.
    if (!screen::console_state().output_redirected) {
        platform::display_keep_after_end(report);
    }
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
