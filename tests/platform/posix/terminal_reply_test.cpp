/*
 * Feeds byte sequences and silences to a TerminalKeyDecoder and checks which terminal replies and
 * which keys come out. Tables of Case go through expect_cases, which has decode run a fresh
 * decoder for each row and compares both result lists; three tests drive a decoder by hand to look
 * at its state between bytes. Time is simulated: it passes through elapse alone, so the order of
 * the add and elapse calls is the whole timing. Keys and replies leave the decoder by separate
 * calls, so order is checked within each list but not between the two.
 */
#include "platform/pc_keyboard.h"
#include "platform/posix/terminal_key_decoder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {
namespace {

using Keys = std::vector<KeyCode>;
using Replies = std::vector<TerminalReply>;
using Kind = TerminalReply::Kind;

struct Decoded {
    Keys keys;
    Replies replies;
};

// A chunk of bytes, then so much silence before the next one.
struct Chunk {
    // A view, not a copy: the bytes must outlive the call of decode. A view made from a literal
    // ends at its first NUL.
    std::string_view bytes;
    // 0 lets the next chunk follow at once. The cases rely on 5 and 10 ms being too short to cut a
    // sequence and on 60 ms being long enough.
    int silence_ms { 0 };
};

// expected_ms, when not 0: questions were sent just before the first
// chunk, their answers ended by the device attributes.
Decoded decode(const std::vector<Chunk>& chunks, int expected_ms = 0)
{
    TerminalKeyDecoder decoder;
    // With 0 no reply is expected, and a pause inside a sequence is judged by the short escape
    // timeout alone.
    if (expected_ms > 0) {
        decoder.expect_reply(Kind::device_attributes, expected_ms);
    }
    Decoded decoded;
    for (const Chunk& chunk : chunks) {
        for (const char byte : chunk.bytes) {
            decoder.add(static_cast<std::uint8_t>(byte));
        }
        decoder.elapse(chunk.silence_ms);
    }
    // A last silence settles what is still held. The escape timeout alone would be too short while
    // replies are expected, so the longer of the two passes: with 1000 ms expected, 300 ms elapsed
    // and no device attributes seen, that is 700 ms.
    decoder.elapse(std::max(TerminalKeyDecoder::escape_timeout_ms, decoder.reply_expected_ms()));
    // Input still held after this much silence would be missing from both lists below, so it
    // counts as a failure in itself.
    EXPECT_FALSE(decoder.pending());
    while (const auto key = decoder.take()) {
        decoded.keys.push_back(*key);
    }
    while (const auto reply = decoder.take_reply()) {
        decoded.replies.push_back(*reply);
    }
    return decoded;
}

// For keys that have a code with these modifiers: the result is dereferenced without a check.
KeyCode key(PcKey pc_key, Modifiers modifiers = {})
{
    return *pc_key_code(pc_key, modifiers);
}

// This and the helpers below set just the fields their kind of reply uses; the others keep their
// defaults.
constexpr TerminalReply attributes(bool sixels)
{
    return { .kind = Kind::device_attributes, .sixels = sixels };
}
constexpr TerminalReply graphics(bool ok)
{
    return { .kind = Kind::kitty_graphics, .graphics_ok = ok };
}
// Width comes first here, while the terminal's size reports give the height first: ESC [4;480;640t
// is pixels(Kind::window_pixels, 640, 480).
constexpr TerminalReply pixels(Kind kind, int width_px, int height_px)
{
    return { .kind = kind, .width_px = width_px, .height_px = height_px };
}

// Here the sequence itself has the width first: ESC [?2;0;800;600S is sixel_geometry(800, 600). A
// refusal is still a reply, of 0 by 0.
constexpr TerminalReply sixel_geometry(int width_px, int height_px)
{
    return { .kind = Kind::sixel_geometry, .width_px = width_px, .height_px = height_px };
}

struct Case {
    const char* name;
    std::vector<Chunk> chunks;
    Replies replies;
    Keys keys;
    int expected_ms { 0 }; // a reply expected for so long from the start
};

// The checks are EXPECT, not ASSERT, so one wrong row does not hide the rows after it; the trace
// names the row that failed.
void expect_cases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = decode(c.chunks, c.expected_ms);
        EXPECT_EQ(decoded.replies, c.replies);
        EXPECT_EQ(decoded.keys, c.keys);
    }
}

// A 4 among the attributes means sixels unless it is the first number: ?64;4c has them, ?4c does
// not. A graphics string may end in ST, which is ESC and a backslash, or in BEL. The empty key
// list of each row proves that no byte of a reply leaks out as a key.
TEST(TerminalReplies, AreRecognisedWholeAndNeverAsKeys)
{
    expect_cases({
        { "xterm vt340 attributes", { { "\x1b[?63;1;2;4;6;9;15;22c" } }, { attributes(true) }, {} },
        { "attributes without sixels", { { "\x1b[?62;22c" } }, { attributes(false) }, {} },
        { "4 as the class is not sixels", { { "\x1b[?4c" } }, { attributes(false) }, {} },
        { "kitty OK, ended by ST", { { "\x1b_Gi=31;OK\x1b\\" } }, { graphics(true) }, {} },
        { "kitty OK, ended by BEL", { { "\x1b_Gi=31;OK\a" } }, { graphics(true) }, {} },
        { "kitty refusal", { { "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\" } }, { graphics(false) }, {} },
        { "window pixels", { { "\x1b[4;480;640t" } }, { pixels(Kind::window_pixels, 640, 480) }, {} },
        { "cell pixels", { { "\x1b[6;16;8t" } }, { pixels(Kind::cell_pixels, 8, 16) }, {} },
        { "sixel geometry", { { "\x1b[?2;0;1000;1000S" } }, { sixel_geometry(1000, 1000) }, {} },
        { "sixel geometry refused", { { "\x1b[?2;3;0;0S" } }, { sixel_geometry(0, 0) }, {} },
        { "all four in a row", { { "\x1b_Gi=31;OK\x1b\\\x1b[4;480;640t\x1b[6;20;10t\x1b[?64;4c" } },
            { graphics(true), pixels(Kind::window_pixels, 640, 480), pixels(Kind::cell_pixels, 10, 20),
                attributes(true) },
            {} },
    });
}

// No reply is announced in these rows, so the pauses inside a reply must stay below the escape
// timeout. The 5000 ms stand between a finished key and a new sequence, where nothing is held that
// silence could cut. The split inside ST checks that its ESC, arriving last in a read, is not
// taken for the Esc key.
TEST(TerminalReplies, SplitAcrossReadsOrLateTheyAreStillSwallowed)
{
    expect_cases({
        { "attributes split byte by byte",
            { { "\x1b", 5 }, { "[", 5 }, { "?", 5 }, { "6", 5 }, { "2;4", 5 }, { "c" } },
            { attributes(true) }, {} },
        { "kitty answer split inside ST", { { "\x1b_Gi=31;O", 10 }, { "K\x1b", 10 }, { "\\" } },
            { graphics(true) }, {} },
        { "late: long after the question, after keys", { { "a", 5000 }, { "\x1b[?62;4c" } },
            { attributes(true) }, { key(PcKey::A) } },
    });
}

// ESC _ and ESC [ begin replies but are also what Alt+_ and Alt+[ send, and silence tells them
// apart: after 60 ms the two bytes are given out as one key and the next byte starts afresh.
TEST(TerminalReplies, KeysAroundThemKeepTheirOrder)
{
    expect_cases({
        { "keys before, between and after", { { "x\x1b[6;16;8ty\x1b_Gi=31;OK\x1b\\\x1b[Az\x1b[?62;4c" } },
            { pixels(Kind::cell_pixels, 8, 16), graphics(true), attributes(true) },
            { key(PcKey::X), key(PcKey::Y), key(PcKey::Up), key(PcKey::Z) } },
        { "Alt+_ typed alone is still a key", { { "\x1b_", 60 }, { "q" } }, {},
            { key(PcKey::Minus, { .shift = true, .alt = true }), key(PcKey::Q) } },
        { "Alt+[ then ? typed slowly stays keys", { { "\x1b[", 60 }, { "?" } }, {},
            { key(PcKey::LeftBracket, { .alt = true }), key(PcKey::Slash, { .shift = true }) } },
    });
}

// A broken reply gives neither a reply nor keys, and the key after it shows that the dropping
// stops at the right byte. An ESC that does not begin ST ends the broken one and starts a new
// sequence, so the ESC [A after it is still Up. After a cut by silence the decoder no longer knows
// of the reply, and its remainder 4c comes out as the keys 4 and C.
TEST(TerminalReplies, BrokenOnesAreDroppedAndWhatFollowsDecoded)
{
    expect_cases({
        { "attributes with a stray parameter byte", { { "\x1b[?6<2;4c" } }, {}, {} },
        { "attributes ended by another final", { { "\x1b[?62;4hq" } }, {}, { key(PcKey::Q) } },
        { "attributes broken off by a key sequence", { { "\x1b[?62\x1b[A" } }, {}, { key(PcKey::Up) } },
        { "graphics string broken off by a key sequence", { { "\x1b_Gi=31;O\x1b[B" } }, {},
            { key(PcKey::Down) } },
        { "another string than graphics", { { "\x1b_Zhello\x1b\\w" } }, {}, { key(PcKey::W) } },
        { "size report of another kind", { { "\x1b[8;24;80tq" } }, {}, { key(PcKey::Q) } },
        { "size report short of a number", { { "\x1b[4;480tq" } }, {}, { key(PcKey::Q) } },
        { "geometry of the colour registers", { { "\x1b[?1;0;256Sq" } }, {}, { key(PcKey::Q) } },
        { "geometry with a fifth number", { { "\x1b[?2;0;800;600;1Sq" } }, {}, { key(PcKey::Q) } },
        { "cut by silence, the rest is not taken for a reply", { { "\x1b[?62;", 60 }, { "4c" } }, {},
            { key(PcKey::Digit4), key(PcKey::C) } },
    });
}

// While the answers are expected, a reply begun waits out a pause inside
// it; once the last answer is in, or the time is over, silence cuts again.
TEST(TerminalReplies, ExpectedOnesWaitOutAPauseInsideThem)
{
    // The time runs from the start of a case, through all its pauses: 400 + 400 + 199 = 999 ms
    // leaves a reply whole, 1000 ms cuts it, and 900 + 150 ms runs out inside the second pause.
    // The device attributes end the wait early, so after them 60 ms are enough to cut. A lone ESC,
    // ESC _ and ESC [1;5 keep the short timeout throughout.
    constexpr int bound_ms = 1000;
    expect_cases({
        { "attributes split by 300 ms", { { "\x1b[?6", 300 }, { "2;22c" } }, { attributes(false) }, {},
            bound_ms },
        { "split three times, up to the bound", { { "\x1b[?", 400 }, { "6", 400 }, { "2;4", 199 }, { "c" } },
            { attributes(true) }, {}, bound_ms },
        { "graphics answer split inside ST", { { "\x1b_Gi=31;OK\x1b", 500 }, { "\\" } }, { graphics(true) },
            {}, bound_ms },
        { "a key typed after the pause of a split answer", { { "\x1b[?6", 300 }, { "2;22cx" } },
            { attributes(false) }, { key(PcKey::X) }, bound_ms },
        { "cut once the time is over", { { "\x1b[?6", 1000 }, { "2;22c" } }, {},
            { key(PcKey::Digit2), key(PcKey::Semicolon), key(PcKey::Digit2), key(PcKey::Digit2),
                key(PcKey::C) },
            bound_ms },
        { "cut when the time runs out in a pause", { { "x", 900 }, { "\x1b[?6", 150 }, { "2c" } }, {},
            { key(PcKey::X), key(PcKey::Digit2), key(PcKey::C) }, bound_ms },
        { "the last answer ends the wait", { { "\x1b[?62c\x1b[?6", 60 }, { "4c" } }, { attributes(false) },
            { key(PcKey::Digit4), key(PcKey::C) }, bound_ms },
        { "an earlier answer does not end it",
            { { "\x1b_Gi=31;OK\x1b\\\x1b[?2;0;800;600S\x1b[?6", 300 }, { "2c" } },
            { graphics(true), sixel_geometry(800, 600), attributes(false) }, {}, bound_ms },
        { "a lone Esc is still Esc", { { "\x1b", 60 }, { "q" } }, {}, { key(PcKey::Escape), key(PcKey::Q) },
            bound_ms },
        { "Alt+_ is still Alt+_", { { "\x1b_", 60 }, { "q" } }, {},
            { key(PcKey::Minus, { .shift = true, .alt = true }), key(PcKey::Q) }, bound_ms },
        { "a key sequence split is still cut", { { "\x1b[1;5", 60 }, { "A" } }, {},
            { key(PcKey::LeftBracket, { .alt = true }), key(PcKey::Digit1), key(PcKey::Semicolon),
                key(PcKey::Digit5), key(PcKey::A, { .shift = true }) },
            bound_ms },
    });
}

// A string's head held for the answers, its silence waited out meanwhile:
// once no answer is expected it is resolved at once, as its silence says.
TEST(TerminalReplies, AHeldHeadIsResolvedOnceTheAnswersAreNoLongerExpected)
{
    TerminalKeyDecoder decoder;
    // Far more than the 400 ms that pass below, so what holds the head then is the expectation and
    // not the escape timeout.
    decoder.expect_reply(Kind::device_attributes, 2000);
    for (const char byte : std::string_view { "\x1b_c" }) {
        decoder.add(static_cast<std::uint8_t>(byte));
    }
    decoder.elapse(400);
    ASSERT_TRUE(decoder.pending()) << "held for the answers";
    // A time of 0 takes the expectation back while bytes are still held.
    decoder.expect_reply(Kind::device_attributes, 0);
    // No value means that nothing is held, and then no time need pass. Otherwise exactly the
    // silence asked for must be enough to settle the head.
    decoder.elapse(decoder.silence_needed_ms().value_or(0));
    EXPECT_FALSE(decoder.pending());
}

TEST(TerminalReplies, SilenceNeededCoversTheExpectedTime)
{
    TerminalKeyDecoder decoder;
    // With nothing held there is no silence to wait for, which is nullopt and not 0.
    EXPECT_EQ(decoder.silence_needed_ms(), std::nullopt);
    decoder.add(0x1b);
    EXPECT_EQ(decoder.silence_needed_ms(), TerminalKeyDecoder::escape_timeout_ms);
    decoder.expect_reply(Kind::device_attributes, 700);
    for (const char byte : std::string_view { "[?6" }) {
        decoder.add(static_cast<std::uint8_t>(byte));
    }
    decoder.elapse(200);
    // 700 - 200: a reply once begun is given the rest of the expected time instead of the escape
    // timeout.
    EXPECT_EQ(decoder.silence_needed_ms(), 500);
    EXPECT_EQ(decoder.reply_expected_ms(), 500);
}

TEST(TerminalReplies, AnEnormousOneIsDroppedWithAllOfItsRest)
{
    // The chunks only view these strings, so they need names and must live until expect_cases
    // returns.
    const std::string endless_string = "\x1b_G" + std::string(1 << 20, 'A');
    const std::string endless_attributes = "\x1b[?" + std::string(1 << 20, '1');
    // The digits alone fill max_reply_length, so with ESC [?6 before them and ;4c after them the
    // reply is over the limit. It is well formed otherwise, and its 4 would report sixels if it
    // were let through.
    const std::string long_reply = "\x1b[?6" + std::string(TerminalKeyDecoder::max_reply_length, '2') + ";4c";
    expect_cases({
        { "1 MB string, then its end and a key", { { endless_string }, { "\x1b\\k" } }, {},
            { key(PcKey::K) } },
        { "1 MB string that never ends, then silence and a key", { { endless_string, 60 }, { "k" } }, {},
            { key(PcKey::K) } },
        { "1 MB of attributes, then their end and a key", { { endless_attributes }, { ";4ck" } }, {},
            { key(PcKey::K) } },
        { "past the longest reply", { { long_reply }, { "k" } }, {}, { key(PcKey::K) } },
    });
}

TEST(TerminalReplies, ThoseNobodyTakesAreKeptOnlySoMany)
{
    TerminalKeyDecoder decoder;
    // Nothing is taken while the replies come in, so the decoder itself must bound what it stores.
    // The test counts the survivors and does not check which ones they are.
    for (std::size_t count = 0; count < 1000; ++count) {
        for (const char byte : std::string_view { "\x1b[?62;4c" }) {
            decoder.add(static_cast<std::uint8_t>(byte));
        }
    }
    std::size_t kept = 0;
    while (decoder.take_reply()) {
        ++kept;
    }
    EXPECT_EQ(kept, TerminalKeyDecoder::max_replies_kept);
}

} // namespace
} // namespace vordel::platform
