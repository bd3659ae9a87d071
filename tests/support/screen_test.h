#pragma once

#include "platform/console.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "runtime/texts.h"
#include "screen/console_state.h"
#include "screen/screen_adoption.h"
#include "screen/screen_state.h"
#include "support/displays.h"
#include "support/test_host.h"

#include <gtest/gtest.h>
#include <optional>

namespace vordel::testing {

// The screen services on their own, over the run-time core: the records
// started as start-up starts them, and a way out that ends the run by
// throwing, so that a refusal leaves the screen as the failing service left
// it and the end of the input can be observed.
class ScreenTest : public ::testing::Test {
protected:
    // Thrown by the way out instead of ending the run.
    struct Ended { };

    void SetUp() override { start(); }

    // Starts in mode 1 with standard output redirected.
    void start_in_graphics_with_reports_aside()
    {
        host.found = graphics_display;
        host.output_is_console = false;
        start();
    }

    // Starts again, after the test changed what the host reports.
    void start()
    {
        platform::install_host(host);
        runtime::start_error_state(0x1000,
            runtime::WayOut {
                .end = [] { throw Ended {}; },
                .error_end = [](runtime::RunTimeError, runtime::CallSite) { throw Ended {}; },
            });
        runtime::start_numeric_unit();
        screen::adopt_display_mode(platform::display_query());
        screen::ConsoleState& console = screen::console_state();
        console = screen::ConsoleState {};
        console.output_redirected = !platform::stream_is_console(platform::Stream::output);
        console.input_redirected = !platform::stream_is_console(platform::Stream::input);
        console.extended_keyboard = platform::keyboard_is_extended();
        ASSERT_TRUE(runtime::string_space_setup(string_space_bytes));
    }

    // The exit status of a call that must end the run: the orderly end's 0.
    template <class Call>
    std::optional<int> exit_status_of(Call&& call)
    {
        try {
            call();
        } catch (const Ended&) {
            return 0;
        }
        return std::nullopt;
    }

    // The error a call raises; none when it returns or ends the run in order.
    template <class Call>
    runtime::RunTimeError error_of(Call&& call)
    {
        if (!exit_status_of(call)) {
            return runtime::RunTimeError::none;
        }
        return runtime::current_error();
    }

    static screen::ScreenState& screen() { return screen::screen_state(); }
    static platform::FrameBuffer& pixels() { return platform::display().frame_buffer; }

    // About what start-up leaves the program in 64 KB.
    static constexpr std::size_t string_space_bytes = 0xE000;

    platform::TestHost host;
};

} // namespace vordel::testing
