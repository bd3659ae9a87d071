#include "frame/startup.h"

#include "frame/display_adoption.h"
#include "frame/error_report.h"
#include "frame/faults.h"
#include "frame/memory_layout.h"
#include "frame/report_output.h"
#include "frame/run_state.h"
#include "frame/start_state.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/snapshot.h"
#include "runtime/errors.h"
#include "runtime/message_catalogue.h"
#include "runtime/numeric/numeric.h"
#include "runtime/texts.h"
#include "screen/console_state.h"
#include "screen/pacing.h"
#include "screen/screen_state.h"

#include <optional>
#include <string>

namespace vordel::runtime {

// What stands for each platform setting on this host, and how it is put back:
// - the platform version: none here, so every check passes;
// - the memory given to the process: the data segment is laid out within
//   64 KB as the services count on it; nothing needs giving back;
// - break checking: the console terminal's signal keys and SIGINT's handling
//   (PlatformSettings::set_break_check), switched off for the run and put back as found;
// - the integer divide fault and the integer overflow trap: SIGFPE with
//   FPE_INTDIV and FPE_INTOVF (PlatformSettings::install_fault_handlers), put back
//   at the end;
// - the device-error handler: no device operation happens here, so there is
//   none to install;
// - the keyboard and timer hooks: the host's own input handling, which the
//   run time never replaces, so there is nothing to record or put back;
// - the equipment setting's display bits: none; the display found at start
//   stays the one in use.

namespace {

// The platform versions start-up asks for: a lower major version ends the
// process at once; a lower minor one is reported.
constexpr platform::PlatformVersion oldest_platform { 2, 10 };

void start_console()
{
    screen::ConsoleState& console = screen::console_state();
    console = screen::ConsoleState {};
    console.output_redirected = !platform::stream_is_console(platform::Stream::output);
    console.input_redirected = !platform::stream_is_console(platform::Stream::input);
    console.extended_keyboard = platform::keyboard_is_extended();
}

void pause_for_key()
{
    report_line_break();
    write_message(message_key::hit_any_key);
    // The countdown lasts as long as it did on the machine whose pace the
    // run keeps; else as long as the host makes it.
    if (screen::pace_state().machine != runtime::pace::Machine::none) {
        screen::sleep_countdown();
    } else {
        platform::platform_settings().pause_delay();
    }
    platform::wait_key_no_echo();
    report_line_break();
}

// A run that would end with status 0 ends with this one when the snapshot
// asked for could not be written: a script must not take the file it finds
// for the picture it asked for.
constexpr std::uint8_t snapshot_failed_status = 1;

// The screen shows its last frame completely and the snapshot, if one is
// asked for, is saved, before the display is given back; the failure when
// it could not be.
std::optional<platform::SnapshotFailure> end_of_run_display()
{
    platform::display_complete();
    if (run_state().snapshot_path.empty()) {
        return std::nullopt;
    }
    return platform::snapshot_save(run_state().snapshot_path);
}

// Puts back, in the order of the end, every platform setting start-up had
// changed before the way out was taken.
void put_back_platform_settings()
{
    StartState& start = start_state();
    if (start.break_check_switched_off) {
        platform::platform_settings().set_break_check(start.break_check);
        start.break_check_switched_off = false;
    }
    if (start.fault_handlers_installed) {
        platform::platform_settings().restore_fault_handlers();
        start.fault_handlers_installed = false;
    }
    if (start.numeric_unit_started) {
        stop_numeric_unit();
        start.numeric_unit_started = false;
    }
}

} // namespace

StartState& start_state()
{
    static StartState state;
    return state;
}

RunState& run_state()
{
    static RunState state;
    return state;
}

void start_up(const ModuleDescriptor& module, RunRequest request)
{
    platform::PlatformSettings& settings = platform::platform_settings();
    // 1. Too old a platform: the oldest form of ending, nothing said.
    const auto version = settings.platform_version();
    if (version && version->major < oldest_platform.major) {
        platform::process_exit(0);
    }

    // 2. The data segment. 3. The picture program's variables live in its
    // own routine and start at zero there; the run time's records, the
    // current error among them, start afresh.
    run_state() = RunState { .module = &module, .snapshot_path = std::string { request.snapshot_path } };
    start_error_state(program_code_base, WayOut { .end = end_program, .error_end = report_error_and_end });
    start_state() = StartState {};
    const MemoryLayout layout = lay_out_memory(settings.memory_available(), module.static_data_bytes);
    if (!layout.stack_fits()) {
        report_fatal_error(0);
    }
    start_state().end_steps_in_place = true;

    // 4. The foundation's divide fault handler, then the numeric unit.
    settings.install_fault_handlers(foundation_fault);
    start_state().fault_handlers_installed = true;
    if (!start_numeric_unit()) {
        report_fatal_error(2);
    }
    start_state().numeric_unit_started = true;

    // 5. Core start.
    if (version && (version->major == oldest_platform.major && version->minor < oldest_platform.minor)) {
        raise_run_time_error(RunTimeError::requires_newer_platform);
    }
    settings.install_fault_handlers(run_time_fault);

    // 6. The display as found.
    if (!adopt_display()) {
        raise_run_time_error(RunTimeError::initialization_failed);
    }

    // 7. String space bounds.
    if (!layout.string_space_fits()) {
        raise_run_time_error(RunTimeError::no_memory_for_strings);
    }

    // 8. Console start; break checking off.
    start_console();
    start_state().break_check = settings.break_check();
    settings.set_break_check(false);
    start_state().break_check_switched_off = true;

    // 9. String space, then the numeric unit once more.
    if (!runtime::string_space_setup(layout.string_space_bytes())) {
        raise_run_time_error(RunTimeError::out_of_memory);
    }
    establish_numeric_settings();

    // 10. The program's frame.
    if (module.frame_bytes > stack_area_bytes - run_time_stack_bytes) {
        raise_run_time_error(RunTimeError::out_of_stack_space);
    }
    screen::start_pacing(request.pace, request.pace_speed);
}

void start_program(const ModuleDescriptor& module, RunRequest request)
{
    start_up(module, request);
    module.entry();
    end_program();
}

void end_program()
{
    end_program_with_status(0);
}

void end_program_with_status(std::uint8_t status)
{
    const auto error = static_cast<std::uint16_t>(current_error());
    const screen::ConsoleState& console = screen::console_state();
    std::optional<platform::SnapshotFailure> snapshot_failure;
    if (error < first_start_up_error) {
        if (error != 0 && !console.input_redirected && !console.output_redirected) {
            pause_for_key();
        }
        snapshot_failure = end_of_run_display();
        if (screen::screen_state().taken_over) {
            restore_display();
        }
    } else {
        snapshot_failure = end_of_run_display();
    }
    put_back_platform_settings();
    // Said once the terminal is given back: on a terminal's own screen the
    // line would go with it.
    const std::string said = snapshot_failure ? snapshot_failure->line() : std::string {};
    platform::process_exit(status == 0 && snapshot_failure ? snapshot_failed_status : status, said);
}

} // namespace vordel::runtime
