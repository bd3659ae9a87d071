/*
 * Takes the run time from start-up to exit on a host that records its calls, and checks which step
 * stops a failing start, what has been changed by then and what is put back. run() installs the
 * fixture's host, starts a module and turns the host's Exit exception into a status; tests of the
 * adopted state call install_host and start_up themselves and read the state without running a
 * program. The host keeps its calls, output and settings from one run to the next, so a loop that
 * counts calls puts a new host in place first.
 */
#include "frame/memory_layout.h"
#include "screen/graphics.h"
#include "screen/text_keys.h"
#include "support/service_test.h"

#include <string>

namespace vordel::testing {
namespace {

using runtime::RunTimeError;

// A global, since a module's entry is a plain function pointer and can capture nothing.
int program_runs = 0;
void counted_program()
{
    ++program_runs;
}

// The name is filled up to eight characters with blanks, and the reports print them too, which is
// why the expected texts have a gap after COUNT.
constexpr runtime::ModuleDescriptor counted_module {
    .module_name = { 'C', 'O', 'U', 'N', 'T', ' ', ' ', ' ' },
    .entry = counted_program,
};

// Not a ServiceTest: start-up is what is tested here, so the tests arrange the host before it
// runs.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.output_is_console = false;
        program_runs = 0;
    }

    std::optional<int> run(
        const runtime::ModuleDescriptor& module = counted_module, runtime::RunRequest request = {})
    {
        platform::install_host(host);
        try {
            runtime::start_program(module, request);
        } catch (const platform::TestHost::Exit& exit) {
            return exit.status;
        }
        // Reached when start_program returns without an exit, which then fails a comparison with
        // any status.
        return std::nullopt;
    }

    int count(const std::string& call) const
    {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
    }

    platform::TestHost host;
};

// The memory in which the stack fits with that many bytes to spare.
std::size_t memory_for_string_space(std::size_t bytes)
{
    // Laying out no memory at all still tells where the stack ends, so the result is that offset
    // plus the bytes wanted.
    const runtime::MemoryLayout layout = runtime::lay_out_memory(0, counted_module.static_data_bytes);
    return layout.stack_top + bytes;
}

// A module whose static data leave the top of the stack at an odd offset,
// so that the string space's end, rounded down to an even one, lies below it.
const runtime::ModuleDescriptor& odd_module()
{
    static const runtime::ModuleDescriptor module = [] {
        runtime::ModuleDescriptor odd = counted_module;
        // One byte of static data turns an even stack top odd; a top already odd needs none.
        odd.static_data_bytes = runtime::lay_out_memory(0, 0).stack_top % 2 == 0 ? 1 : 0;
        return odd;
    }();
    return module;
}

TEST_F(StartUpTest, EachFailureGivesItsReportAndPutsBackOnlyWhatWasChanged)
{
    struct Case {
        const char* what;
        void (*arrange)(platform::TestHost&);
        int status;
        std::string output;
        // True for the failure that comes after break checking was switched off, which the end
        // then has to undo.
        bool break_check_touched;
    } const cases[] = {
        { "platform 1.x ends silently",
            [](platform::TestHost& h) {
                h.version = platform::PlatformVersion { 1, 25 };
            },
            0, "", false },
        { "the stack does not fit", [](platform::TestHost& h) { h.memory = 1024; }, 255,
            "\r\nrun-time error R6000\r\n- stack overflow\r\n", false },
        { "platform 2.0",
            [](platform::TestHost& h) {
                h.version = platform::PlatformVersion { 2, 0 };
            },
            0, "\r\nRequires DOS 2.10 or later\r\n", false },
        { "no display", [](platform::TestHost& h) { h.display_ok = false; }, 0,
            "\r\nError during run-time initialization\r\n", false },
        { "a string space too small to set up",
            [](platform::TestHost& h) { h.memory = memory_for_string_space(1); }, 0,
            "\r\nOut of memory in module COUNT    at address 1000:0000\r\n", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host drops the calls and output of the case before; arrange then changes the one
        // thing that makes start-up fail.
        host = platform::TestHost {};
        host.output_is_console = false;
        c.arrange(host);
        program_runs = 0;
        EXPECT_EQ(run(), c.status);
        EXPECT_EQ(host.output_text(), c.output);
        EXPECT_EQ(program_runs, 0);
        EXPECT_EQ(count("break_check off"), c.break_check_touched ? 1 : 0);
        EXPECT_EQ(count("break_check on"), c.break_check_touched ? 1 : 0);
        EXPECT_EQ(count("delay"), 0) << "no pause with output redirected";
    }
}

TEST_F(StartUpTest, AStringSpaceEndingBelowTheStackIsOutOfMemory)
{
    // Memory ends at the odd stack top, so the string space's end rounds down to one byte below
    // it: a top of 4001 would give 4000. The failure comes before break checking is touched, and
    // the report names no module.
    host.memory = runtime::lay_out_memory(0, odd_module().static_data_bytes).stack_top;
    EXPECT_EQ(run(odd_module()), 0);
    EXPECT_EQ(host.output_text(), "\r\nOut of memory\r\n");
    EXPECT_EQ(program_runs, 0);
    EXPECT_EQ(count("break_check off"), 0);
}

TEST_F(StartUpTest, ATooLargeFrameIsOutOfStackSpace)
{
    constexpr runtime::ModuleDescriptor large_frame {
        .module_name = { 'B', 'I', 'G', ' ', ' ', ' ', ' ', ' ' },
        .entry = counted_program,
        .frame_bytes = 4000,
    };
    // The frame is checked before the entry is called: the report carries the module's name and
    // offset 0000, and the program does not run.
    EXPECT_EQ(run(large_frame), 0);
    EXPECT_EQ(host.output_text(), "\r\nOut of stack space in module BIG      at address 1000:0000\r\n");
    EXPECT_EQ(program_runs, 0);
}

TEST_F(StartUpTest, ThePlatformsThatPassAreEnteredOnce)
{
    // A host that gives no version passes as well as 2.10 and 3.0, while 2.0 and 1.25 are refused
    // above.
    for (const auto version :
        { std::optional<platform::PlatformVersion> {}, std::optional { platform::PlatformVersion { 2, 10 } },
            std::optional { platform::PlatformVersion { 3, 0 } } }) {
        host.version = version;
        program_runs = 0;
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(program_runs, 1);
        EXPECT_TRUE(host.output.empty());
    }
}

TEST_F(StartUpTest, BreakCheckingIsOffWhileTheProgramRunsAndPutBackAsFound)
{
    // A host that had break checking off must get it back off, not simply switched on.
    host.break_checking = false;
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(host.break_checking) << "found off, left off";
    host = platform::TestHost {};
    host.output_is_console = false;
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.break_checking);
    const auto off = std::find(host.calls.begin(), host.calls.end(), "break_check off");
    const auto on = std::find(host.calls.begin(), host.calls.end(), "break_check on");
    // A missing off call would give end(), which is not before any position, so the check fails
    // then too.
    EXPECT_LT(off, on);
}

TEST_F(StartUpTest, TheConsoleStateRecordsWhichStreamsAreRedirected)
{
    struct Case {
        bool input_console, output_console, extended;
    } const cases[]
        = { { true, true, true }, { false, true, false }, { true, false, true }, { false, false, false } };
    for (const Case& c : cases) {
        host.input_is_console = c.input_console;
        host.output_is_console = c.output_console;
        host.extended_keyboard = c.extended;
        platform::install_host(host);
        // start_up alone, without a program, leaves the console state there to read.
        runtime::start_up(counted_module);
        const screen::ConsoleState& console = screen::console_state();
        EXPECT_EQ(console.input_redirected, !c.input_console);
        EXPECT_EQ(console.output_redirected, !c.output_console);
        EXPECT_EQ(console.extended_keyboard, c.extended);
        EXPECT_EQ(console.stream_column, 1);
    }
}

TEST_F(StartUpTest, TheDisplayIsAdoptedWithoutChangingIt)
{
    struct Case {
        platform::DisplayInfo found;
        // The program's own mode number for the display mode found: 3 gives 0, 4 gives 1 and 6
        // gives 2.
        std::uint8_t mode;
        // Set for a text display of 43 rows, which is taken as mode 0 but has still to be
        // switched; the cursor is then put at row 1 instead of the row 7 found.
        bool mode_set_pending;
        // Set when the cursor is found on row 25: it is taken as row 24 and the scroll is owed.
        bool scroll_pending;
        std::uint8_t cursor_row;
    } const cases[] = {
        { { .display_mode = 3, .cursor_row = 7, .cursor_column = 9 }, 0, false, false, 7 },
        { { .display_mode = 3, .cursor_row = 25 }, 0, false, true, 24 },
        { { .display_mode = 3, .text_rows = 43, .cursor_row = 7 }, 0, true, false, 1 },
        { { .display_mode = 4, .text_columns = 40 }, 1, false, false, 1 },
        { { .display_mode = 6 }, 2, false, false, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << "display mode " << int { c.found.display_mode } << ", rows " << int { c.found.text_rows });
        host.found = c.found;
        platform::install_host(host);
        runtime::start_up(counted_module);
        const screen::ScreenState& screen = screen::screen_state();
        EXPECT_EQ(screen.mode, c.mode);
        EXPECT_EQ(screen.mode_set_pending, c.mode_set_pending);
        EXPECT_EQ(screen.scroll_pending, c.scroll_pending);
        EXPECT_EQ(screen.text_cursor.row, c.cursor_row);
        EXPECT_FALSE(screen.taken_over);
        EXPECT_TRUE(std::none_of(host.calls.begin(), host.calls.end(),
            [](const std::string& call) { return call.starts_with("set_mode"); }));
    }
}

TEST_F(StartUpTest, APendingModeIsSetWhenTheScreenIsTakenOver)
{
    host.found = { .display_mode = 3, .text_rows = 43 };
    platform::install_host(host);
    runtime::start_up(counted_module);
    screen::clear_screen(screen::absent);
    // The whole log is compared, so the mode is set once, and after the screen has been taken
    // over.
    EXPECT_EQ(host.calls, (std::vector<std::string> { "break_check off", "take_over", "set_mode 3" }));
}

TEST_F(StartUpTest, TheEndRestoresTheStartModeUnlessTheProgramEndsInIt)
{
    constexpr runtime::ModuleDescriptor picture_mode {
        .module_name = { 'M', 'O', 'D', 'E', ' ', ' ', ' ', ' ' },
        .entry =
            [] {
                screen::set_screen_mode({ 1 });
                screen::plot_point(screen::IntegerPoint { 1, 1 }, 3);
            },
    };
    EXPECT_EQ(run(picture_mode), 0);
    EXPECT_EQ(platform::display().display_mode, 3);
    EXPECT_EQ(host.calls.back(), "exit 0");

    host = platform::TestHost {};
    // The display is already in the mode the program ends in, so there is nothing to restore and
    // the pixel survives.
    host.found = graphics_display;
    EXPECT_EQ(run(picture_mode), 0);
    EXPECT_EQ(platform::display().display_mode, 4);
    EXPECT_EQ(platform::display().frame_buffer.at(1, 1), 3) << "the picture stays";
}

TEST_F(StartUpTest, ThePauseComesOnlyAfterAnErrorWithNeitherStreamRedirected)
{
    constexpr runtime::ModuleDescriptor failing {
        .module_name = { 'F', 'A', 'I', 'L', ' ', ' ', ' ', ' ' },
        .entry = [] { screen::clear_screen(9); },
    };
    struct Case {
        bool input_console, output_console;
        const runtime::ModuleDescriptor* module;
        bool pause;
    } const cases[] = {
        { true, true, &failing, true },
        { false, true, &failing, false },
        { true, false, &failing, false },
        { true, true, &counted_module, false },
    };
    for (const Case& c : cases) {
        host = platform::TestHost {};
        host.input_is_console = c.input_console;
        host.output_is_console = c.output_console;
        // Ends the wait in the case that pauses.
        host.keys_later = { { 'k', 0x25 } };
        EXPECT_EQ(run(*c.module), 0);
        EXPECT_EQ(count("wait_key"), c.pause ? 1 : 0);
    }
}

TEST_F(StartUpTest, AFatalFaultAfterStartUpTakesTheEndStepsWithoutAPause)
{
    // A console would allow the pause after a plain error, so its absence here comes from the
    // fatal path.
    host.output_is_console = true;
    constexpr runtime::ModuleDescriptor faulting {
        .module_name = { 'F', 'A', 'T', 'A', 'L', ' ', ' ', ' ' },
        .entry = [] { runtime::report_fatal_error(2); },
    };
    EXPECT_EQ(run(faulting), 255);
    EXPECT_EQ(count("delay"), 0);
    EXPECT_EQ(count("break_check on"), 1);
}

TEST_F(StartUpTest, TheEndsSnapshotIsSavedBeforeTheGiveBackAndItsFailureSaidAfterIt)
{
    constexpr runtime::ModuleDescriptor picture_mode {
        .module_name = { 'M', 'O', 'D', 'E', ' ', ' ', ' ', ' ' },
        .entry = [] { screen::set_screen_mode({ 1 }); },
    };
    constexpr runtime::ModuleDescriptor failing {
        .module_name = { 'F', 'A', 'I', 'L', ' ', ' ', ' ', ' ' },
        .entry = [] { screen::clear_screen(9); },
    };
    constexpr runtime::ModuleDescriptor faulting {
        .module_name = { 'F', 'A', 'T', 'A', 'L', ' ', ' ', ' ' },
        .entry = [] { runtime::report_fatal_error(2); },
    };
    const platform::SnapshotFailure full_disk { "end.png", "No space left on device" };
    const std::string said = "vordel: snapshot end.png not written: No space left on device\n";
    struct Case {
        const char* what;
        const runtime::ModuleDescriptor* module;
        const char* path;
        bool fails;
        // A snapshot that fails turns a status of 0 into 1 but leaves the 255 of a fatal fault as
        // it is.
        int status;
    } const cases[] = {
        { "none asked for", &picture_mode, "", false, 0 },
        { "saved", &picture_mode, "end.png", false, 0 },
        { "not saved", &picture_mode, "end.png", true, 1 },
        { "not saved after an error report", &failing, "end.png", true, 1 },
        { "not saved after a fatal fault", &faulting, "end.png", true, 255 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host = platform::TestHost {};
        host.output_is_console = false;
        if (c.fails) {
            host.snapshot_failure = full_disk;
        }
        EXPECT_EQ(run(*c.module, { .snapshot_path = c.path }), c.status);
        // The host receives the failure text along with the exit; a saved snapshot leaves it
        // empty.
        EXPECT_EQ(host.said_at_exit, c.fails ? said : "");
        const auto snapshot
            = std::find(host.calls.begin(), host.calls.end(), std::string { "snapshot " } + c.path);
        // An empty path asks for no snapshot, so no call is logged and the order checks below have
        // nothing to compare.
        if (*c.path == '\0') {
            EXPECT_EQ(snapshot, host.calls.end());
            continue;
        }
        ASSERT_NE(snapshot, host.calls.end());
        // One attempt, even when it fails.
        EXPECT_EQ(count("snapshot end.png"), 1);
        // The other two modules do not enter a graphics mode, so their runs have no return to mode
        // 3 to compare with.
        if (c.module == &picture_mode) {
            EXPECT_LT(snapshot, std::find(host.calls.begin(), host.calls.end(), "set_mode 3"))
                << "the snapshot shows the program's screen, not the one given back";
        }
    }
}

} // namespace
} // namespace vordel::testing
