#pragma once

#include "platform/console.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "runtime/errors.h"
#include "runtime/numeric/numeric.h"
#include "runtime/texts.h"
#include "screen/console_state.h"
#include "screen/screen_adoption.h"
#include "screen/screen_state.h"
#include "support/displays.h"
#include "support/run_end.h"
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
                // The orderly end's status, as the program would end.
                .end = [] { throw platform::TestHost::Exit { 0 }; },
                .error_end
                = [](runtime::RunTimeError, runtime::CallSite) { throw platform::TestHost::Exit { 0 }; },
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

    static screen::ScreenState& screen() { return screen::screen_state(); }
    static platform::FrameBuffer& pixels() { return platform::display().frame_buffer; }

    // About what start-up leaves the program in 64 KB.
    static constexpr std::size_t string_space_bytes = 0xE000;

    platform::TestHost host;
};

} // namespace vordel::testing
