/*
 * Checks how extended values are sorted into classes from their encoding, how the numeric unit's
 * settings and flags are established, and how the NO87 environment entry is echoed when the unit
 * starts. The start-up tests use error_of with empty work, since error_of starts the unit before
 * it calls the work. The settings tests differ by build: with the x87 unit they read the
 * hardware's control registers and flags, otherwise the software unit's status.
 */
#include "platform/display.h"
#include "runtime/numeric/numeric.h"
#include "runtime/numeric/numeric_classify.h"
#include "runtime/numeric/numeric_settings.h"
#include "runtime/numeric/working_unit.h"
#include "support/environment_entry.h"
#include "tests/runtime/numeric_test_support.h"

#include <cfenv>
#include <cstdlib>
#include <limits>
#include <string>

namespace vordel::numeric_test {
namespace {

using runtime::ArgClass;

// The explicit integer bit, the top bit of the significand, decides the unusual rows. With a
// nonzero exponent field and that bit clear, the value counts as NaN, even for the
// pseudo-infinity; with a zero exponent field, it counts as zero when the bit is clear and as
// finite when it is set. So 2^-16383, just under the smallest normal 2^-16382, is a zero here, and
// the sign is still reported for zeros and NaNs.
TEST(NumericClassify, ClassesFollowTheEncodingWithTheSign)
{
    using runtime::numeric_unit::from_host;
    struct Case {
        const char* what;
        runtime::numeric_unit::Real value;
        ArgClass kind;
        bool negative;
    } const cases[] = {
        { "one", from_host(1), ArgClass::finite, false },
        { "minus one", from_host(-1), ArgClass::finite, true },
        { "the largest", extended_from_fields(0x7FFE, 0xFFFFFFFFFFFFFFFF), ArgClass::finite, false },
        { "the smallest normal", from_host(0x1p-16382L), ArgClass::finite, false },
        { "a denormal", from_host(0x1p-16383L), ArgClass::zero, false },
        { "a negative denormal", from_host(-smallest_denormal), ArgClass::zero, true },
        { "+0", from_host(0.0L), ArgClass::zero, false },
        { "-0", from_host(-0.0L), ArgClass::zero, true },
        { "+inf", from_host(infinity), ArgClass::infinite, false },
        { "-inf", from_host(-infinity), ArgClass::infinite, true },
        { "quiet NaN", extended_from_fields(0x7FFF, 0xC000000000000000), ArgClass::nan, false },
        { "negative NaN", extended_from_fields(0xFFFF, 0xC000000000000000), ArgClass::nan, true },
        { "signalling NaN", extended_from_fields(0x7FFF, 0xA000000000000000), ArgClass::nan, false },
        { "unnormal", extended_from_fields(0x3FFF, 0x4000000000000000), ArgClass::nan, false },
        { "pseudo-infinity", extended_from_fields(0xFFFF, 0), ArgClass::nan, true },
        { "pseudo-NaN", extended_from_fields(0x7FFF, 0x4000000000000000), ArgClass::nan, false },
        { "pseudo-denormal, 2^-16382 at least", extended_from_fields(0x0000, 0x8000000000000001),
            ArgClass::finite, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const runtime::Classified classified = runtime::classify(c.value);
        EXPECT_EQ(classified.kind, c.kind);
        EXPECT_EQ(classified.negative, c.negative);
    }
}

#if defined(VORDEL_X87_UNIT)
// Drops the bits of the control word that have no defined meaning, so that two words are compared
// only by their settings.
std::uint16_t defined_control_bits(std::uint16_t word)
{
    return word & runtime::control_word_defined_bits;
}

TEST_F(NumericTest, StartUpEstablishesTheFixedSettingsInBothUnits)
{
    // The empty work is there only to have the unit started; the checks that follow need that
    // start to have succeeded, hence the assertion.
    ASSERT_EQ(error_of([] {}), RunTimeError::none);
    EXPECT_EQ(defined_control_bits(runtime::numeric_unit::control_word()),
        defined_control_bits(runtime::fixed_settings.hardware_control_word()));
    // The SSE register holds control and flag bits together, so the flags are masked out here and
    // tested on their own in the next line.
    EXPECT_EQ(runtime::numeric_unit::sse_register() & ~runtime::sse_flag_bits, runtime::sse_control);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST_F(NumericTest, EstablishingTheSettingsRestoresThemAndClearsEveryFlag)
{
    ASSERT_EQ(error_of([] {}), RunTimeError::none);
    // Double precision and rounding up, all conditions still masked.
    runtime::numeric_unit::load_control_word(0x0A3F);
    // With the conditions masked by the word loaded above, this sets sticky flags and does not
    // trap, which gives the call below something to clear.
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    runtime::establish_numeric_settings();
    EXPECT_EQ(defined_control_bits(runtime::numeric_unit::control_word()),
        defined_control_bits(runtime::fixed_settings.hardware_control_word()));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}
#else
TEST_F(NumericTest, EstablishingTheSettingsClearsTheSoftwareStatus)
{
    ASSERT_EQ(error_of([] {}), RunTimeError::none);
    // Dirties the status by hand, so that a zero afterwards can only come from establishing the
    // settings.
    runtime::numeric_unit::status().raise(runtime::condition::inexact | runtime::condition::overflow);
    runtime::establish_numeric_settings();
    EXPECT_EQ(runtime::numeric_unit::status().flags, 0);
    EXPECT_TRUE(runtime::numeric_unit::holds_fixed_settings());
}
#endif

// Only leading spaces are dropped; the trailing one in "two words " is kept. When nothing remains,
// nothing is written, not even the line end.
TEST_F(NumericTest, TheNo87EntryIsEchoedAtStartWithoutItsLeadingSpaces)
{
    struct Case {
        const char* value;
        std::string output;
    } const cases[] = {
        { " hello", "hello\r\n" },
        { "hello", "hello\r\n" },
        { "  two words ", "two words \r\n" },
        { "", "" },
        { "   ", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.value << '"');
        // The host outlives the rows of this loop, so the previous echo has to be removed first.
        host.output.clear();
        // Set before error_of, as the echo is made while the unit starts, and removed afterwards
        // so that later starts in this process do not echo it.
        vordel::testing::set_environment_entry("NO87", c.value);
        EXPECT_EQ(error_of([] {}), RunTimeError::none);
        vordel::testing::remove_environment_entry("NO87");
        EXPECT_EQ(host.output_text(), c.output);
    }
}

TEST_F(NumericTest, TheNo87EchoGoesToTheConsoleScreenWhenOutputIsTheConsole)
{
    host.output_is_console = true;
    // SetUp has already installed the host with its output redirected, so it is installed again
    // once the flag has changed.
    platform::install_host(host);
    vordel::testing::set_environment_entry("NO87", "hi");
    EXPECT_EQ(error_of([] {}), RunTimeError::none);
    vordel::testing::remove_environment_entry("NO87");
    EXPECT_TRUE(host.output.empty());
    const platform::Display& shown = platform::display();
    EXPECT_EQ(shown.cell(1, 1).code, 'h');
    EXPECT_EQ(shown.cell(1, 2).code, 'i');
    // The cursor at the start of the second row shows that the line end was carried out on the
    // screen after the text.
    EXPECT_EQ(shown.cursor_row, 2);
    EXPECT_EQ(shown.cursor_column, 1);
}

} // namespace
} // namespace vordel::numeric_test
