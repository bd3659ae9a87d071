/*
 * Checks the texts of the run time's errors from the message table up to the finished report. A
 * report test starts the run time, lets something fail, and reads the exit status and the text the
 * host received; where the report names a place, enter_call has set it beforehand. With output
 * redirected the report lands in host.output and no pause follows; on a console it is drawn in the
 * text cells, followed by the pause. Output gathers up in the host, so the loops clear it between
 * cases.
 */
#include "frame/report_output.h"
#include "runtime/message_catalogue.h"
#include "runtime/numeric/numeric_operations.h"
#include "screen/graphics.h"
#include "screen/text_keys.h"
#include "support/service_test.h"

#include <string>

namespace vordel::testing {
namespace {

using runtime::RunTimeError;

TEST(MessageCatalogueTest, EachKeyHasItsTextAndOtherKeysNone)
{
    struct Case {
        std::uint16_t key;
        const char* text;
    } const cases[] = {
        { 0x1005, "Illegal function call" },
        { 0x1006, "Overflow" },
        { 0x1007, "Out of memory" },
        { 0x100B, "Division by zero" },
        { 0x100E, "Out of string space" },
        { 0x1010, "String formula too complex" },
        { 0x10FF, "Unprintable error" },
        { 0x8007, "Hit any key to return to system" },
        { 0x8008, " in " },
        { 0x800B, "module " },
        { 0x800C, " at address " },
        { 0x9000, "String space corrupt" },
        { 0x9007, "Out of stack space" },
        { 0x9800, "Requires DOS 2.10 or later" },
        { 0x9801, "Error during run-time initialization" },
        { 0x9802, "Out of memory" },
        { 0x9A00, "R6000\r\n- stack overflow\r\n" },
        { 0x9A02, "R6002\r\n- floating point not loaded\r\n" },
        { 0x9A03, "R6003\r\n- integer divide by 0\r\n" },
        { 0x9AFF, "\r\nrun-time error " },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runtime::message_text(c.key), c.text) << std::hex << c.key;
    }
    // 0x0005 against 0x1005 shows that the low byte alone finds nothing, and 0x9A01 lies in a gap
    // between two keys that exist.
    for (const std::uint16_t key : { 0x0000, 0x0005, 0x1000, 0x1001, 0x8000, 0x9A01, 0xFFFF }) {
        EXPECT_FALSE(runtime::message_text(key)) << std::hex << key;
    }
}

class ErrorReportTest : public ServiceTest {
protected:
    void SetUp() override
    {
        // Set before start(), since start-up records whether the output is redirected.
        host.output_is_console = false;
        start();
    }
};

TEST_F(ErrorReportTest, NumbersWithoutAnEntryAreUnprintable)
{
    for (const std::uint16_t number : { 0, 1, 2, 255, 0x9001 }) {
        host.output.clear();
        runtime::write_message(number);
        EXPECT_EQ(host.output_text(), "Unprintable error") << number;
    }
}

TEST_F(ErrorReportTest, ReportsNameTheMessageTheModuleAndTheCall)
{
    struct Case {
        const char* what;
        // The call's offset is what the report prints: 0x0021 gives 1000:0021.
        runtime::ProgramCall call;
        // A plain function pointer, so the cases' lambdas capture nothing.
        void (*fails)();
        std::string report;
    } const cases[] = {
        { "a refused service", { 0x0021, runtime::CallKind::service }, [] { screen::set_screen_mode({ 3 }); },
            "\r\nIllegal function call in module TEST     at address 1000:0021\r\n" },
        { "a nested service's error names the outer call", { 0x0147, runtime::CallKind::service },
            [] {
                // A polled key holds a temporary until the error is raised, so polling without end
                // uses them all up.
                for (;;) {
                    screen::poll_key();
                }
            },
            "\r\nString formula too complex in module TEST     at address 1000:0147\r\n" },
        { "a numeric fault in the program's own arithmetic", { 0x00AA, runtime::CallKind::own_code },
            [] { runtime::store_single(runtime::WorkingReal { 1.0 } / runtime::WorkingReal { 0.0 }); },
            "\r\nDivision by zero in module TEST     at address 1000:00AA\r\n" },
        { "a numeric fault inside a service", { 0x011F, runtime::CallKind::service },
            [] {
                screen::set_screen_mode({ 1 });
                screen::plot_point(screen::WorldPoint { 3e9F, 0 });
            },
            "\r\nOverflow in module TEST     at address 1000:011F\r\n" },
        { "an error without an entry", { 0x0ABC, runtime::CallKind::service },
            [] { runtime::raise_run_time_error(RunTimeError { 2 }); },
            "\r\nUnprintable error in module TEST     at address 1000:0ABC\r\n" },
        { "a condition of the run time", { 0x00FF, runtime::CallKind::service },
            [] { runtime::raise_run_time_error(RunTimeError::string_space_corrupt); },
            "\r\nString space corrupt in module TEST     at address 1000:00FF\r\n" },
        { "from 0x9400 on, no \" in \"", { 0x0001, runtime::CallKind::service },
            [] { runtime::raise_run_time_error(RunTimeError { 0x9400 }); },
            "\r\nUnprintable errormodule TEST     at address 1000:0001\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Begins a fresh run for the case; enter_call follows, as the report is to name that call.
        start();
        // Keys for the case that polls until its temporaries run out.
        host.keys.assign(25, { 'a', 0x1E });
        runtime::enter_call(c.call);
        EXPECT_EQ(exit_status_of(c.fails), 0);
        EXPECT_EQ(host.output_text(), c.report);
        host.output.clear();
    }
}

TEST_F(ErrorReportTest, StartUpErrorsGiveOnlyTheirMessage)
{
    // This error has neither module nor address in its report, although the run time has been
    // started.
    EXPECT_EQ(exit_status_of([] { runtime::raise_run_time_error(RunTimeError::initialization_failed); }), 0);
    EXPECT_EQ(host.output_text(), "\r\nError during run-time initialization\r\n");
}

TEST_F(ErrorReportTest, FatalReportsEndWithStatus255)
{
    struct Case {
        std::uint8_t code;
        std::string report;
    } const cases[] = {
        { 0, "\r\nrun-time error R6000\r\n- stack overflow\r\n" },
        { 2, "\r\nrun-time error R6002\r\n- floating point not loaded\r\n" },
        { 3, "\r\nrun-time error R6003\r\n- integer divide by 0\r\n" },
        { 7, "\r\nrun-time error Unprintable error" },
    };
    // The prefix is the text of key 0x9AFF, and the text for the code follows it: code 3 adds
    // "R6003" and its line. Code 7 has no text, so "Unprintable error" comes after the prefix,
    // with no line end.
    for (const Case& c : cases) {
        SCOPED_TRACE(int { c.code });
        start();
        host.output.clear();
        EXPECT_EQ(exit_status_of([&] { runtime::report_fatal_error(c.code); }), 255);
        EXPECT_EQ(host.output_text(), c.report);
        // A fatal report raises no run-time error on its way, so the current error stays none.
        EXPECT_EQ(runtime::current_error(), RunTimeError::none);
    }
}

TEST_F(ErrorReportTest, TheRaiseReleasesTemporariesAndTheSettingsComeBack)
{
    host.keys = { { 'a', 0x1E }, { 'b', 0x30 } };
    screen::poll_key();
    screen::poll_key();
    // Pins the starting state, so that the 0 below comes from the raise.
    ASSERT_EQ(runtime::temporaries_in_use(), 2);
    EXPECT_EQ(exit_status_of([] { screen::clear_screen(7); }), 0);
    EXPECT_EQ(runtime::temporaries_in_use(), 0);
    EXPECT_EQ(runtime::current_error(), RunTimeError::illegal_function_call);
    // Once, so the setting is not put back twice.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "break_check on"), 1);
}

class ReportOnScreenTest : public ServiceTest {
protected:
    // A text display, so that what the console output wrote can be read.
    void SetUp() override
    {
        host.found = platform::DisplayInfo { .display_mode = 7, .colour_graphics = false };
        start();
    }

    static std::string row_text(int row)
    {
        std::string text;
        for (int column = 1; column <= 80; ++column) {
            text += static_cast<char>(platform::display().cell(row, column).code);
        }
        // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the result is empty.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

TEST_F(ReportOnScreenTest, TheReportAndThePauseAppearAtTheTextCursorAndKeepItInStep)
{
    screen::clear_screen(screen::absent);
    runtime::enter_call({ 0x0021, runtime::CallKind::service });
    host.keys = { { 'x', 0x2D } }; // typed before the pause
    host.keys_during_delay = { { 'y', 0x15 } }; // typed during its delay
    host.keys_later = { { 'z', 0x2C } }; // the key that ends it
    // Refused, as this display has no colour graphics. The report opens and closes with a line
    // end, which puts it on row 2; the pause leaves row 3 blank, prompts on row 4 and moves the
    // cursor to row 5.
    EXPECT_EQ(exit_status_of([] { screen::set_screen_mode({ 1 }); }), 0);
    EXPECT_TRUE(host.output.empty());
    EXPECT_EQ(row_text(2), "Illegal function call in module TEST     at address 1000:0021");
    EXPECT_EQ(row_text(4), "Hit any key to return to system");
    EXPECT_EQ(screen().text_cursor.row, 5);
    EXPECT_EQ(screen().text_cursor.column, 1);
    // The delay comes first, and the discard after it removes both 'x' and 'y', so a key typed
    // before the wait begins cannot end the pause.
    const std::vector<std::string> pause { "delay", "discard 2", "wait_key" };
    const auto at = std::find(host.calls.begin(), host.calls.end(), "delay");
    ASSERT_NE(at, host.calls.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 3), pause);
}

} // namespace
} // namespace vordel::testing
