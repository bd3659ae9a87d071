#include "platform/pc_keyboard.h"
#include "platform/posix/terminal_key_decoder.h"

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
    std::string_view bytes;
    int silence_ms { 0 };
};

Decoded decode(const std::vector<Chunk>& chunks)
{
    TerminalKeyDecoder decoder;
    Decoded decoded;
    for (const Chunk& chunk : chunks) {
        for (const char byte : chunk.bytes) {
            decoder.add(static_cast<std::uint8_t>(byte));
        }
        decoder.elapse(chunk.silence_ms);
    }
    decoder.elapse(TerminalKeyDecoder::escape_timeout_ms);
    EXPECT_FALSE(decoder.pending());
    while (const auto key = decoder.take()) {
        decoded.keys.push_back(*key);
    }
    while (const auto reply = decoder.take_reply()) {
        decoded.replies.push_back(*reply);
    }
    return decoded;
}

KeyCode key(PcKey pc_key, Modifiers modifiers = {})
{
    return *pc_key_code(pc_key, modifiers);
}

constexpr TerminalReply attributes(bool sixels)
{
    return { .kind = Kind::device_attributes, .sixels = sixels };
}
constexpr TerminalReply graphics(bool ok)
{
    return { .kind = Kind::kitty_graphics, .graphics_ok = ok };
}
constexpr TerminalReply pixels(Kind kind, int width_px, int height_px)
{
    return { .kind = kind, .width_px = width_px, .height_px = height_px };
}

struct Case {
    const char* name;
    std::vector<Chunk> chunks;
    Replies replies;
    Keys keys;
};

void expect_cases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = decode(c.chunks);
        EXPECT_EQ(decoded.replies, c.replies);
        EXPECT_EQ(decoded.keys, c.keys);
    }
}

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
        { "all four in a row", { { "\x1b_Gi=31;OK\x1b\\\x1b[4;480;640t\x1b[6;20;10t\x1b[?64;4c" } },
            { graphics(true), pixels(Kind::window_pixels, 640, 480), pixels(Kind::cell_pixels, 10, 20),
                attributes(true) },
            {} },
    });
}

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
        { "cut by silence, the rest is not taken for a reply", { { "\x1b[?62;", 60 }, { "4c" } }, {},
            { key(PcKey::Digit4), key(PcKey::C) } },
    });
}

TEST(TerminalReplies, AnEnormousOneIsDroppedWithAllOfItsRest)
{
    const std::string endless_string = "\x1b_G" + std::string(1 << 20, 'A');
    const std::string endless_attributes = "\x1b[?" + std::string(1 << 20, '1');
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
