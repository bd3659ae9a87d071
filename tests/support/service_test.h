#pragma once

#include "frame/startup.h"
#include "platform/display.h"
#include "platform/host.h"
#include "runtime/errors.h"
#include "screen/screen_state.h"
#include "support/displays.h"
#include "support/run_end.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace vordel::testing {

inline void empty_program() { }

inline constexpr runtime::ModuleDescriptor test_module {
    .module_name = { 'T', 'E', 'S', 'T', ' ', ' ', ' ', ' ' },
    .line_table = nullptr,
    .entry = empty_program,
};

// Every service test starts from a fresh start-up on the recording host;
// start-up itself resets every process-wide record.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Starts in mode 1 with the error report going to redirected output,
    // so that a refusal's effect on the screen can be seen afterwards.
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
        runtime::start_up(test_module);
    }

    static screen::ScreenState& screen() { return screen::screen_state(); }
    static platform::FrameBuffer& pixels() { return platform::display().frame_buffer; }

    platform::TestHost host;
};

} // namespace vordel::testing
