/*
 * Checks how waiting keys, or the bytes of a redirected input, become short texts, and how those
 * texts use the string space. Each test queues keys in the host, polls, and looks at the text, the
 * raised error or the exit status. A polled key occupies a temporary until it is released, by hand
 * or by an operation that consumes it, so the later tests turn on which texts are still held.
 */
#include "screen/text_keys.h"
#include "support/screen_test.h"

#include <string>

namespace vordel::testing {
namespace {

using platform::KeyCode;
using runtime::RunTimeError;

class KeyPollingTest : public ScreenTest {
protected:
    // The bytes of a key text, released as the program releases it.
    static std::string polled()
    {
        // The bytes are copied out before the release, since the text's storage may be reused once
        // it is given back.
        const runtime::Text text = screen::poll_key();
        const auto bytes = text.bytes();
        std::string result(bytes.begin(), bytes.end());
        runtime::release(text);
        return result;
    }
};

TEST_F(KeyPollingTest, KeyPressesBecomeTheirTexts)
{
    // A key is a character and a scan code. Character 0 gives a zero byte and the scan, so F1 with
    // scan 0x3B gives 0 and 59. On the extended keyboard 224 and 240 are treated like 0 when the
    // scan is one of a two-character key; without it they are plain characters. Keys with no text
    // give an empty one. The two-byte texts are built from character lists because a C string
    // would end at the zero.
    struct Case {
        const char* what;
        KeyCode key;
        bool extended_keyboard;
        std::string text;
    } const cases[] = {
        { "A", { 65, 0x1E }, true, "A" },
        { "Enter", { 13, 0x1C }, true, "\r" },
        { "Ctrl+C", { 3, 0x2E }, true, "\x03" },
        { "F1", { 0, 0x3B }, true, std::string { '\0', 59 } },
        { "keypad Up", { 0, 0x48 }, true, std::string { '\0', 72 } },
        { "cursor block Up", { 224, 0x48 }, true, std::string { '\0', 72 } },
        { "F12", { 0, 0x86 }, true, std::string { '\0', '\x86' } },
        { "Ctrl+Up of the enhanced keyboard", { 224, 0x8D }, true, "" },
        { "Alt+Backspace", { 0, 0x0E }, true, "" },
        { "character 253", { 253, 0x00 }, true, "" },
        { "character 128", { 128, 0x00 }, true, "\x80" },
        { "character 254", { 254, 0x00 }, true, "\xFE" },
        { "character 255", { 255, 0x00 }, true, "\xFF" },
        { "224 without the extended keyboard", { 224, 0x00 }, false, "\xE0" },
        { "240 with a key's scan on the extended keyboard", { 240, 0x48 }, true, std::string { '\0', 72 } },
        { "240 with a scan of no two-character key", { 240, 0x02 }, true, "" },
        { "240 without the extended keyboard", { 240, 0x48 }, false, "\xF0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.extended_keyboard = c.extended_keyboard;
        start();
        host.keys = { c.key };
        EXPECT_EQ(polled(), c.text);
    }
}

TEST_F(KeyPollingTest, TheBreakKeyIsSkippedWithinTheSamePoll)
{
    // Character 0 with scan 0 is the break key. Two of them leave nothing to return, while one
    // followed by q gives q from the same poll rather than an empty text first.
    host.keys = { { 0, 0 }, { 0, 0 } };
    EXPECT_EQ(polled(), "");
    host.keys = { { 0, 0 }, { 'q', 0x10 } };
    EXPECT_EQ(polled(), "q");
}

TEST_F(KeyPollingTest, KeysWaitInArrivalOrder)
{
    host.keys = { { 'a', 0x1E }, { 'b', 0x30 }, { 'c', 0x2E } };
    EXPECT_EQ(polled(), "a");
    EXPECT_EQ(polled(), "b");
    EXPECT_EQ(polled(), "c");
    EXPECT_EQ(polled(), "");
}

TEST_F(KeyPollingTest, NoKeyGivesTheSharedEmptyTextWithoutAllocating)
{
    const runtime::Text text = screen::poll_key();
    EXPECT_FALSE(text.is_temporary());
    EXPECT_EQ(runtime::temporaries_in_use(), 0);
}

TEST_F(KeyPollingTest, RedirectedInputGivesItsBytesAndEndsTheProgramAtItsEnd)
{
    host.input_is_console = false;
    // Redirected bytes pass through unchanged: 0 stays a single byte and 0xFD is delivered, though
    // the same character from the keyboard gives an empty text. The queued key k must not be read.
    host.input = { 0x00, 0xFD, 'x' };
    host.keys = { { 'k', 0x25 } };
    start();
    EXPECT_EQ(polled(), std::string(1, '\0'));
    EXPECT_EQ(polled(), "\xFD");
    EXPECT_EQ(polled(), "x");
    // With the three bytes used up, the next poll ends the program with status 0 and raises no
    // error.
    EXPECT_EQ(exit_status_of([] { screen::poll_key(); }), 0);
    EXPECT_EQ(runtime::current_error(), RunTimeError::none);
}

TEST_F(KeyPollingTest, AClosedKeyboardEndsTheProgramInOrder)
{
    host.keyboard_gone = true;
    EXPECT_EQ(exit_status_of([] { screen::poll_key(); }), 0);
}

TEST_F(KeyPollingTest, TwentyTemporariesAreTheLimit)
{
    for (int i = 0; i < 20; ++i) {
        host.keys.push_back({ 'a', 0x1E });
    }
    host.keys.push_back({ 'b', 0x30 });
    // The results are dropped without a release on purpose, so each poll keeps one temporary in
    // use and the 21st finds none left.
    for (int i = 0; i < 20; ++i) {
        screen::poll_key();
    }
    EXPECT_EQ(error_of([] { screen::poll_key(); }), RunTimeError::string_formula_too_complex);
    EXPECT_EQ(runtime::temporaries_in_use(), 0) << "the raise releases the statement's temporaries";
}

TEST_F(KeyPollingTest, AFullStringSpaceIsOutOfStringSpace)
{
    EXPECT_FALSE(runtime::string_space_setup(1)) << "too small for a key text";
    // F1 and F2 each need two bytes. The first leaves one of the three free, so the second cannot
    // fit while the first is still held.
    ASSERT_TRUE(runtime::string_space_setup(3));
    host.keys = { { 0, 0x3B }, { 0, 0x3C } };
    screen::poll_key();
    EXPECT_EQ(error_of([] { screen::poll_key(); }), RunTimeError::out_of_string_space);
}

TEST_F(KeyPollingTest, ReleasedTemporariesMakeRoomAgain)
{
    ASSERT_TRUE(runtime::string_space_setup(4));
    host.keys = { { 'a', 0 }, { 'b', 0 }, { 'c', 0 }, { 'd', 0 }, { 'e', 0 } };
    const runtime::Text a = screen::poll_key();
    const runtime::Text b = screen::poll_key();
    const runtime::Text c = screen::poll_key();
    // After a, b and c one byte of the four is free, and d takes it. The only room for e is then
    // the gap b left between a and c.
    runtime::release(b);
    const runtime::Text d = screen::poll_key();
    const runtime::Text e = screen::poll_key(); // moves the live ones together
    std::string kept;
    // The bytes are read after the last poll, so the texts must still find their contents where
    // the move put them.
    for (const runtime::Text& text : { a, c, d, e }) {
        kept += static_cast<char>(text.bytes()[0]);
    }
    EXPECT_EQ(kept, "acde");
}

TEST_F(KeyPollingTest, TextsCompareByUnsignedBytesAndReleaseTemporaries)
{
    using runtime::Text;
    // The first differing byte decides, not the length: AB comes before B. Bytes count as
    // unsigned, so 0x80 is above 0x7F, where signed characters would reverse the order.
    struct Case {
        std::string a, b;
        std::strong_ordering order;
    } const cases[] = {
        { "", "", std::strong_ordering::equal },
        { "A", "", std::strong_ordering::greater },
        { "AB", "B", std::strong_ordering::less },
        { "\x80", "\x7F", std::strong_ordering::greater },
        { "ABC", "ABC", std::strong_ordering::equal },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " vs " + c.b);
        EXPECT_EQ(screen::compare_text(Text::constant(c.a), Text::constant(c.b)), c.order);
    }
    host.keys = { { 'A', 0x1E } };
    // The polled text is passed straight in and never released here; the comparison has to release
    // it for the count to return to 0.
    EXPECT_EQ(screen::compare_text(screen::poll_key(), runtime::empty_text), std::strong_ordering::greater);
    EXPECT_EQ(runtime::temporaries_in_use(), 0);
}

} // namespace
} // namespace vordel::testing
