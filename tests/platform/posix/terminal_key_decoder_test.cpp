/*
 * Checks that the bytes a terminal sends turn into PC key codes, each a character paired with a
 * scan code. Table rows go through expect_decodes, which feeds a fresh decoder, lets the escape
 * timeout pass and compares all the keys that come out. Tests about timing or pending state drive
 * a decoder by hand with add, elapse, pending and take, because the order of bytes and silence is
 * what they check. Two further sources supply bytes that are not written out here: iconv gives the
 * upper half of code page 437 in UTF-8, and libvterm gives the sequences for keys and characters
 * with modifiers.
 */
#include "platform/posix/terminal_key_decoder.h"

#include <array>
#include <gtest/gtest.h>
#include <iconv.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <vterm.h>

namespace vordel::platform {
namespace {

using namespace std::string_view_literals;
using Keys = std::vector<KeyCode>;

// Takes keys until the decoder returns none, so the list holds them in the order they were decoded
// and the queue is empty afterwards. It lets no time pass, so a sequence still waiting for more
// bytes adds nothing to the list.
Keys take_all(TerminalKeyDecoder& decoder)
{
    Keys keys;
    while (const auto key = decoder.take()) {
        keys.push_back(*key);
    }
    return keys;
}

// Feeds the bytes with no silence between them, so an Esc stays joined to what follows it. The
// cast goes through an unsigned byte because char may be signed, and bytes such as 0xC3 must
// arrive as 195 rather than as a negative number.
void add_all(TerminalKeyDecoder& decoder, std::string_view bytes)
{
    for (const char byte : bytes) {
        decoder.add(static_cast<std::uint8_t>(byte));
    }
}

// The bytes followed by enough silence to settle whatever waits.
Keys decode(std::string_view bytes)
{
    TerminalKeyDecoder decoder;
    add_all(decoder, bytes);
    // Silence of exactly the timeout is enough to settle a lone Esc or a sequence that was cut
    // off. Without this step the keys of such input would still be held back when take_all runs.
    decoder.elapse(TerminalKeyDecoder::escape_timeout_ms);
    // Stands in the shared helper so that each table case also proves that nothing is left waiting
    // once the silence is over, even when the case expects no keys.
    EXPECT_FALSE(decoder.pending());
    return take_all(decoder);
}

// Gives each byte a leading space and two hex digits, so Esc [ A reads " 1b 5b 41" in a failure
// message instead of moving the cursor of the terminal that shows it.
std::string hex(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        constexpr char digits[] = "0123456789abcdef";
        // The value must be unsigned before it is shifted: with a signed char, 0xC3 would be
        // negative and value >> 4 would index before the start of the digits. As 195 it gives 12
        // and 3, the digits c and 3.
        const auto value = static_cast<std::uint8_t>(byte);
        text += { ' ', digits[value >> 4], digits[value & 0x0F] };
    }
    return text;
}

// One table row. The view does not own its bytes, so a row built from a std::string needs that
// string to outlive it. An empty expected list means that the bytes must be consumed without
// giving a key.
struct Case {
    const char* name;
    std::string_view bytes;
    Keys expected;
};

void expect_decodes(const Case& c)
{
    // The trace names the row and its bytes if the comparison fails. EXPECT_EQ rather than an
    // assertion lets the remaining rows of the table run after a failure.
    SCOPED_TRACE(std::string(c.name) + ":" + hex(c.bytes));
    EXPECT_EQ(decode(c.bytes), c.expected);
}

TEST(TerminalKeyDecoder, SingleBytesAreTheirUsKeys)
{
    // Each expected pair is the character, then the scan code. Shift changes only the character,
    // so a and A share scan 0x1E. Where one byte could mean two keys, the table fixes the choice:
    // 0x09 is Tab and not Ctrl+I, 0x0D is Enter and not Ctrl+M, while 0x08 is Ctrl+H because
    // Backspace arrives as 0x7F. The NUL row needs the sv suffix, since a view made from a plain
    // "\0" would stop at the NUL and be empty.
    const Case kCases[] = {
        { "a", "a", { { 0x61, 0x1E } } },
        { "A is Shift+A", "A", { { 0x41, 0x1E } } },
        { "* from the main keys", "*", { { 0x2A, 0x09 } } },
        { "+ from the main keys", "+", { { 0x2B, 0x0D } } },
        { "/ from the main keys", "/", { { 0x2F, 0x35 } } },
        { "- from the main keys", "-", { { 0x2D, 0x0C } } },
        { "0", "0", { { 0x30, 0x0B } } },
        { "space", " ", { { 0x20, 0x39 } } },
        { "tilde", "~", { { 0x7E, 0x29 } } },
        { "double quote", "\"", { { 0x22, 0x28 } } },
        { "Ctrl+A", "\x01", { { 0x01, 0x1E } } },
        { "Ctrl+C", "\x03", { { 0x03, 0x2E } } },
        { "Ctrl+Z", "\x1a", { { 0x1A, 0x2C } } },
        { "Tab", "\t", { { 0x09, 0x0F } } },
        { "Enter", "\r", { { 0x0D, 0x1C } } },
        { "line feed is Ctrl+Enter", "\n", { { 0x0A, 0x1C } } },
        { "DEL is Backspace", "\177", { { 0x08, 0x0E } } },
        { "BS is Ctrl+H", "\b", { { 0x08, 0x23 } } },
        { "NUL is Ctrl+2", "\0"sv, { { 0x00, 0x03 } } },
        { "Ctrl+backslash", "\x1c", { { 0x1C, 0x2B } } },
        { "Ctrl+]", "\x1d", { { 0x1D, 0x1B } } },
        { "Ctrl+6", "\x1e", { { 0x1E, 0x07 } } },
        { "Ctrl+-", "\x1f", { { 0x1F, 0x0C } } },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

TEST(TerminalKeyDecoder, EveryPrintableCharacterComesFromTheMainKeys)
{
    // Runs from space to tilde. 0x7F is left out because it is DEL, which decodes to Backspace and
    // not to a character of its own.
    for (int byte = 0x20; byte < 0x7F; ++byte) {
        SCOPED_TRACE(byte);
        const Keys keys = decode(std::string(1, static_cast<char>(byte)));
        // Has to be an assertion that ends the test: keys[0] below would read past the end of an
        // empty list.
        ASSERT_EQ(keys.size(), 1U);
        EXPECT_EQ(keys[0].character, byte);
        // The main keys' scans run up to Space's 0x39; 0x37 is keypad *.
        EXPECT_LE(keys[0].scan, 0x39);
        EXPECT_NE(keys[0].scan, 0x37);
    }
}

TEST(TerminalKeyDecoder, EscPrefixesAreAlt)
{
    // With Alt the character is 0 and the scan alone tells the key, except for Alt+space, which
    // keeps 0x20. Some keys have a separate Alt scan, such as 0x78 for 1, whose own scan is 0x02.
    // Two Escs can't be settled at once: a following [A makes them Alt+Up, while a following a
    // makes them Alt+Esc and then a. Octal escapes end after three digits, so "\0331" is Esc
    // followed by the digit 1.
    const Case kCases[] = {
        { "Alt+A", "\033a", { { 0x00, 0x1E } } },
        { "Alt+Shift+A", "\033A", { { 0x00, 0x1E } } },
        { "Alt+Ctrl+A", "\033\x01", { { 0x00, 0x1E } } },
        { "Alt+1", "\0331", { { 0x00, 0x78 } } },
        { "Alt+Enter", "\033\r", { { 0x00, 0x1C } } },
        { "Alt+Backspace", "\033\177", { { 0x00, 0x0E } } },
        { "Alt+Tab", "\033\t", { { 0x00, 0xA5 } } },
        { "Alt+;", "\033;", { { 0x00, 0x27 } } },
        { "Alt+space", "\033 ", { { 0x20, 0x39 } } },
        { "Esc Esc is Alt+Esc", "\033\033", { { 0x00, 0x01 } } },
        { "Esc Esc Esc", "\033\033\033", { { 0x00, 0x01 }, { 0x1B, 0x01 } } },
        { "Esc Esc then a key", "\033\033a", { { 0x00, 0x01 }, { 0x61, 0x1E } } },
        { "Esc before a sequence adds Alt", "\033\033[A", { { 0x00, 0x98 } } },
        { "Esc before SS3", "\033\033OP", { { 0x00, 0x68 } } },
        { "Alt with a character no key makes", "\033\xc3\xa9", {} },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

TEST(TerminalKeyDecoder, LoneEscWaitsForFiftyMillisecondsOfSilence)
{
    TerminalKeyDecoder decoder;
    decoder.add(0x1B);
    // Silence adds up over calls: 30 and 19 make 49, one short of the limit, so the Esc is still
    // held and take gives nothing.
    decoder.elapse(30);
    decoder.elapse(19);
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.take(), std::nullopt);
    // The fiftieth millisecond settles it, so the limit itself counts as expired. The Esc then
    // comes out once, and the next take finds nothing.
    decoder.elapse(1);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.take(), (KeyCode { 0x1B, 0x01 }));
    EXPECT_EQ(decoder.take(), std::nullopt);
}

TEST(TerminalKeyDecoder, EachByteRestartsTheSilence)
{
    TerminalKeyDecoder decoder;
    add_all(decoder, "\033[");
    decoder.elapse(40);
    // This byte sets the count back to zero. Without that, the two waits of 40 would make 80 and
    // the sequence would already have been given up at the check below.
    decoder.add('1');
    decoder.elapse(40);
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.take(), std::nullopt);
    // Now 40 and 10 make 50 since the last byte. Esc and [ come out as Alt+[, and the 1 follows as
    // a plain key.
    decoder.elapse(10);
    EXPECT_EQ(take_all(decoder), (Keys { { 0x00, 0x1A }, { 0x31, 0x02 } }));
}

TEST(TerminalKeyDecoder, SilenceResolvesWhatWasReceivedAsTypedKeys)
{
    // When silence cuts a sequence off, its bytes are read again as if typed: the first Esc pairs
    // with the byte after it and the rest are plain keys. So Esc [ 1 ; 5 gives four keys, and Esc
    // Esc [ gives Alt+Esc and then [, not Esc and then Alt+[. An unfinished UTF-8 character is no
    // typed key, so it vanishes, together with an Esc before it.
    const Case kCases[] = {
        { "Esc", "\033", { { 0x1B, 0x01 } } },
        { "Esc [ is Alt+[", "\033[", { { 0x00, 0x1A } } },
        { "Esc O is Alt+O", "\033O", { { 0x00, 0x18 } } },
        { "Esc [ 1 ; 5", "\033[1;5", { { 0x00, 0x1A }, { 0x31, 0x02 }, { 0x3B, 0x27 }, { 0x35, 0x06 } } },
        { "Esc [ [", "\033[[", { { 0x00, 0x1A }, { 0x5B, 0x1A } } },
        { "Esc Esc [", "\033\033[", { { 0x00, 0x01 }, { 0x5B, 0x1A } } },
        { "unfinished character", "\xc3", {} },
        { "Alt with unfinished character", "\033\xe2\x96", {} },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

TEST(TerminalKeyDecoder, CompleteSequencesNeedNoTimeout)
{
    TerminalKeyDecoder decoder;
    // Everything but the final byte of Ctrl+Up. The decoder has to hold these bytes, because any
    // of several final letters could still follow.
    add_all(decoder, "\033[1;5");
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.take(), std::nullopt);
    // The final byte settles the sequence at once. No elapse is called in this test, so a cursor
    // key does not have to wait for the timeout.
    decoder.add('A');
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(take_all(decoder), (Keys { { 0xE0, 0x8D } }));
}

TEST(TerminalKeyDecoder, CursorAndEditingSequences)
{
    // The second parameter is 1 plus the modifier bits, with Shift as 1, Alt as 2 and Ctrl as 4.
    // So 5 is Ctrl alone, and 7 is 1 + 2 + 4, Ctrl with Alt, where End takes its Alt code 0x9F.
    // Shift leaves a cursor key's code as it is. The character is 0xE0 for these grey keys, but 0
    // once Alt is held. Home and End are each accepted in several forms, since terminals differ in
    // what they send.
    const Case kCases[] = {
        { "CSI A", "\033[A", { { 0xE0, 0x48 } } },
        { "CSI B", "\033[B", { { 0xE0, 0x50 } } },
        { "CSI C", "\033[C", { { 0xE0, 0x4D } } },
        { "CSI D", "\033[D", { { 0xE0, 0x4B } } },
        { "CSI H", "\033[H", { { 0xE0, 0x47 } } },
        { "CSI F", "\033[F", { { 0xE0, 0x4F } } },
        { "SS3 A", "\033OA", { { 0xE0, 0x48 } } },
        { "SS3 D", "\033OD", { { 0xE0, 0x4B } } },
        { "SS3 H", "\033OH", { { 0xE0, 0x47 } } },
        { "SS3 F", "\033OF", { { 0xE0, 0x4F } } },
        { "Shift+Right", "\033[1;2C", { { 0xE0, 0x4D } } },
        { "Alt+Left", "\033[1;3D", { { 0x00, 0x9B } } },
        { "Ctrl+Up", "\033[1;5A", { { 0xE0, 0x8D } } },
        { "Ctrl+Home", "\033[1;5H", { { 0xE0, 0x77 } } },
        { "Ctrl+Alt+End", "\033[1;7F", { { 0x00, 0x9F } } },
        { "Ins", "\033[2~", { { 0xE0, 0x52 } } },
        { "Del", "\033[3~", { { 0xE0, 0x53 } } },
        { "PgUp", "\033[5~", { { 0xE0, 0x49 } } },
        { "PgDn", "\033[6~", { { 0xE0, 0x51 } } },
        { "Home 1", "\033[1~", { { 0xE0, 0x47 } } },
        { "Home 7", "\033[7~", { { 0xE0, 0x47 } } },
        { "End 4", "\033[4~", { { 0xE0, 0x4F } } },
        { "End 8", "\033[8~", { { 0xE0, 0x4F } } },
        { "Ctrl+Del", "\033[3;5~", { { 0xE0, 0x93 } } },
        { "Alt+PgUp", "\033[5;3~", { { 0x00, 0x99 } } },
        { "Shift+Tab", "\033[Z", { { 0x00, 0x0F } } },
        { "Ctrl+Shift+Tab", "\033[1;6Z", { { 0x00, 0x94 } } },
        { "keypad 5", "\033[E", { { 0x00, 0x4C } } },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

TEST(TerminalKeyDecoder, FunctionKeySequences)
{
    // F1 to F4 come as letters or as numbers, and both forms must give the same codes. The numbers
    // have gaps, so 16 lies between F5 and F6 and gives nothing. In the Linux console form a
    // second [ is part of the sequence, and the letter after it must be swallowed too: without
    // that, the F of the unknown row would come out as a typed key.
    const Case kCases[] = {
        { "SS3 P", "\033OP", { { 0x00, 0x3B } } },
        { "SS3 Q", "\033OQ", { { 0x00, 0x3C } } },
        { "SS3 R", "\033OR", { { 0x00, 0x3D } } },
        { "SS3 S", "\033OS", { { 0x00, 0x3E } } },
        { "CSI 11~", "\033[11~", { { 0x00, 0x3B } } },
        { "CSI 14~", "\033[14~", { { 0x00, 0x3E } } },
        { "F5", "\033[15~", { { 0x00, 0x3F } } },
        { "F6", "\033[17~", { { 0x00, 0x40 } } },
        { "F7", "\033[18~", { { 0x00, 0x41 } } },
        { "F8", "\033[19~", { { 0x00, 0x42 } } },
        { "F9", "\033[20~", { { 0x00, 0x43 } } },
        { "F10", "\033[21~", { { 0x00, 0x44 } } },
        { "F11", "\033[23~", { { 0x00, 0x85 } } },
        { "F12", "\033[24~", { { 0x00, 0x86 } } },
        { "Shift+F1", "\033[1;2P", { { 0x00, 0x54 } } },
        { "Shift+F1, old form", "\033O2P", { { 0x00, 0x54 } } },
        { "Ctrl+F4", "\033[1;5S", { { 0x00, 0x61 } } },
        { "Ctrl+F5", "\033[15;5~", { { 0x00, 0x62 } } },
        { "Alt+F12", "\033[24;3~", { { 0x00, 0x8C } } },
        { "linux F1", "\033[[A", { { 0x00, 0x3B } } },
        { "linux F5", "\033[[E", { { 0x00, 0x3F } } },
        { "linux unknown", "\033[[F", {} },
        { "no gap key", "\033[16~", {} },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

TEST(TerminalKeyDecoder, CharacterReportsAndKeypadSequences)
{
    const Case kCases[] = {
        { "Shift+Enter", "\033[13;2u", { { 0x0D, 0x1C } } },
        { "Ctrl+Tab", "\033[9;5u", { { 0x00, 0x94 } } },
        { "Ctrl+a", "\033[97;5u", { { 0x01, 0x1E } } },
        { "Ctrl+I", "\033[105;5u", { { 0x09, 0x17 } } },
        { "Ctrl+Esc", "\033[27;5u", { { 0x1B, 0x01 } } },
        { "Ctrl+Backspace", "\033[127;5u", { { 0x7F, 0x0E } } },
        { "Ctrl+1 has no code", "\033[49;5u", {} },
        { "non-ASCII character", "\033[233;5u", {} },
        { "modifyOtherKeys Ctrl+Tab", "\033[27;5;9~", { { 0x00, 0x94 } } },
        { "modifyOtherKeys Shift+Enter", "\033[27;2;13~", { { 0x0D, 0x1C } } },
        { "keypad Enter", "\033OM", { { 0x0D, 0xE0 } } },
        { "keypad /", "\033Oo", { { 0x2F, 0xE0 } } },
        { "keypad *", "\033Oj", { { 0x2A, 0x37 } } },
        { "keypad -", "\033Om", { { 0x2D, 0x4A } } },
        { "keypad +", "\033Ok", { { 0x2B, 0x4E } } },
        { "keypad 0", "\033Op", { { 0x30, 0x52 } } },
        { "keypad 9", "\033Oy", { { 0x39, 0x49 } } },
        { "keypad .", "\033On", { { 0x2E, 0x53 } } },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

TEST(TerminalKeyDecoder, Utf8CharactersBecomeCodePage437Codes)
{
    // Scan 0 marks a character that no key made. The bytes c3 a9 carry the bits of U+00E9, which
    // the code page holds at 0x82. The bytes e0 83 a9 spell the same number in a longer form and
    // must give nothing. A broken character takes no key with it, so the a after a lone c3 still
    // arrives. Some literals are split because a hex escape runs on through every hex digit, and
    // would take in the a or b that follows.
    const Case kCases[] = {
        { "e acute", "\xc3\xa9", { { 0x82, 0x00 } } },
        { "light shade", "\xe2\x96\x91", { { 0xB0, 0x00 } } },
        { "sigma", "\xcf\x83", { { 0xE5, 0x00 } } },
        { "no-break space", "\xc2\xa0", { { 0xFF, 0x00 } } },
        { "smiling face", "\xe2\x98\xba", { { 0x01, 0x00 } } },
        { "house", "\xe2\x8c\x82", { { 0x7F, 0x00 } } },
        { "down triangle", "\xe2\x96\xbc", { { 0x1F, 0x00 } } },
        { "up arrow", "\xe2\x86\x91", { { 0x18, 0x00 } } },
        { "euro sign is not in the code page", "\xe2\x82\xac", {} },
        { "emoji", "\xf0\x9f\x98\x80", {} },
        { "between keys",
            "a\xc3\xa9"
            "b",
            { { 0x61, 0x1E }, { 0x82, 0x00 }, { 0x62, 0x30 } } },
        { "cut short by a key",
            "\xc3"
            "a",
            { { 0x61, 0x1E } } },
        { "stray continuation",
            "\xa9"
            "a",
            { { 0x61, 0x1E } } },
        { "overlong slash", "\xc0\xaf", {} },
        { "overlong three bytes", "\xe0\x80\xaf", {} },
        { "overlong e acute", "\xe0\x83\xa9", {} },
        { "overlong light shade", "\xf0\x82\x96\x91", {} },
        { "surrogate", "\xed\xa0\x80", {} },
        { "past U+10FFFF", "\xf4\x90\x80\x80", {} },
        { "never a lead byte", "\xff\xfe", {} },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

// glibc's converter is the reference for the code page's upper half; it maps
// the lower codes to control characters rather than to their pictures.
TEST(TerminalKeyDecoder, EveryUpperHalfCharacterOfCodePage437DecodesToItsCode)
{
    const iconv_t converter = iconv_open("UTF-8", "CP437");
    // iconv_open reports failure as -1 cast to its handle type, not as null, for example where the
    // code page's converter is not installed.
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    // The counter is an int so that it can go past 0xFF; an unsigned byte would wrap to 0 and the
    // loop would not end.
    for (int code = 0x80; code <= 0xFF; ++code) {
        char in = static_cast<char>(code);
        char out[8] {};
        // iconv moves both cursors and lowers both counts as it converts, so they are set up anew
        // for each code.
        char* in_cursor = &in;
        char* out_cursor = out;
        std::size_t in_left = 1;
        std::size_t out_left = sizeof out;
        ASSERT_NE(
            iconv(converter, &in_cursor, &in_left, &out_cursor, &out_left), static_cast<std::size_t>(-1));
        // What was used of the buffer is the length of the character. For 0x82 the output is c3
        // a9, which leaves 6 of 8 bytes and so a view of 2.
        const std::string_view utf8(out, sizeof out - out_left);
        SCOPED_TRACE(std::to_string(code) + ":" + hex(utf8));
        EXPECT_EQ(decode(utf8), (Keys { { static_cast<std::uint8_t>(code), 0x00 } }));
    }
    iconv_close(converter);
}

TEST(TerminalKeyDecoder, UnknownAndBrokenSequencesAreDroppedWhole)
{
    // Kept in a named string because the row below only views it. A temporary would be gone before
    // the loop reads the bytes.
    const std::string long_parameters = "\033[" + std::string(100, '1') + "A";
    const std::string long_then_digits = "\033[" + std::string(40, '2');
    // A sequence that is complete but unknown disappears with its parameters, so none of its
    // digits come out as typed keys. A byte that can't belong to the sequence ends it and is then
    // decoded for itself: after Esc [ 1 ; the byte 0x01 is still Ctrl+A, and a new Esc starts a
    // new sequence. The X10 mouse report has three data bytes after its M, which may have any
    // value: space, ff and c3 are dropped uninterpreted, so the c3 does not start a character and
    // the a is a key.
    const Case kCases[] = {
        { "bracketed paste", "\033[200~hi\033[201~", { { 0x68, 0x23 }, { 0x69, 0x17 } } },
        { "focus in and out", "\033[I\033[O", {} },
        { "SGR mouse", "\033[<0;10;20M\033[<0;10;20m", {} },
        { "X10 mouse", "\033[M !!", {} },
        { "X10 mouse far right",
            "\033[M \xff\xc3"
            "a",
            { { 0x61, 0x1E } } },
        { "urxvt mouse", "\033[32;10;20M", {} },
        { "unknown final", "\033[x", {} },
        { "unknown number", "\033[99~", {} },
        { "modifier out of range", "\033[1;9A", {} },
        { "first parameter not 1", "\033[2;5A", {} },
        { "too many parameters", "\033[1;5;5;5A", {} },
        { "parameter too long", "\033[12345678~", {} },
        { "empty parameter", "\033[;5A", {} },
        { "private mode report", "\033[?1;2c", {} },
        { "intermediate byte", "\033[1 q", {} },
        { "over-long sequence", long_parameters, {} },
        { "broken by a control byte", "\033[1;\x01", { { 0x01, 0x1E } } },
        { "broken by Esc", "\033[1\033[A", { { 0xE0, 0x48 } } },
        { "broken by UTF-8", "\033[1\xc3\xa9", { { 0x82, 0x00 } } },
        { "SS3 broken", "\033O\r", { { 0x0D, 0x1C } } },
    };
    for (const Case& c : kCases) {
        expect_decodes(c);
    }
}

TEST(TerminalKeyDecoder, OverlongSequenceIsSwallowedUntilItsFinalByte)
{
    TerminalKeyDecoder decoder;
    add_all(decoder, "\033[");
    // Far more digits than a real sequence has. They must neither spill out as keys nor end the
    // sequence, so the decoder still counts as pending after the loop.
    for (int count = 0; count < 10'000; ++count) {
        decoder.add('5');
    }
    EXPECT_TRUE(decoder.pending());
    // The ~ ends the swallowed sequence and goes with it. The b shows that the decoder is back to
    // reading plain keys from the very next byte.
    add_all(decoder, "~b");
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(take_all(decoder), (Keys { { 0x62, 0x30 } }));
}

TEST(TerminalKeyDecoder, SilenceEndsAnOverlongSequence)
{
    TerminalKeyDecoder decoder;
    // Unlike a short unfinished sequence, which silence turns back into typed keys, one that has
    // grown too long is dropped: none of the forty 2s appear in the result.
    add_all(decoder, "\033[" + std::string(40, '2'));
    decoder.elapse(TerminalKeyDecoder::escape_timeout_ms);
    EXPECT_FALSE(decoder.pending());
    // Digits would be taken for parameters if the decoder were still inside the sequence. Coming
    // out as the keys 1 and 2, they prove that the silence ended it.
    add_all(decoder, "12");
    EXPECT_EQ(take_all(decoder), (Keys { { 0x31, 0x02 }, { 0x32, 0x03 } }));
}

TEST(TerminalKeyDecoder, KeysComeOutInArrivalOrder)
{
    // Plain keys, sequences, an Alt prefix and a UTF-8 character follow each other with no gap, so
    // each must end exactly where the next begins. Only the last Esc has nothing after it, and it
    // comes out through the silence that decode adds.
    expect_decodes({ "mixed", "a\033[Ab\033OPc\033x\xc3\xa9\033",
        { { 0x61, 0x1E }, { 0xE0, 0x48 }, { 0x62, 0x30 }, { 0x00, 0x3B }, { 0x63, 0x2E }, { 0x00, 0x2D },
            { 0x82, 0x00 }, { 0x1B, 0x01 } } });
}

// libvterm stands in for a real terminal: what it sends for each key and
// modifier must decode to the PC's code for the same key and modifiers, or to
// nothing where the PC has no code.
class Vterm {
public:
    // The unique_ptr gets vterm_free as its deleter, so the terminal is released with this object.
    Vterm() : terminal_(vterm_new(25, 80), &vterm_free)
    {
        vterm_set_utf8(terminal_.get(), 1);
        // Obtaining the state creates it if there is none yet. The hard reset puts the terminal's
        // modes at their defaults, on which the form of the cursor keys depends.
        vterm_state_reset(vterm_obtain_state(terminal_.get()), 1);
    }

    // libvterm puts what a key sends into its output buffer. Reading it out within the same call
    // keeps the bytes of one key from running into those of the next, so one terminal can serve a
    // whole table.
    std::string key(VTermKey key, VTermModifier modifiers)
    {
        vterm_keyboard_key(terminal_.get(), key, modifiers);
        return output();
    }

    std::string character(std::uint32_t character, VTermModifier modifiers)
    {
        vterm_keyboard_unichar(terminal_.get(), character, modifiers);
        return output();
    }

private:
    std::string output()
    {
        // Makes room first and then cuts the string to the count that was read. Without the
        // resize, the unused NULs would decode as Ctrl+2 presses.
        std::string bytes(64, '\0');
        bytes.resize(vterm_output_read(terminal_.get(), bytes.data(), bytes.size()));
        return bytes;
    }

    std::unique_ptr<VTerm, decltype(&vterm_free)> terminal_;
};

// A PC key code written as the keyboard buffer holds it, the scan in the
// high byte and the character in the low; none: the PC puts nothing there.
constexpr std::uint16_t none = 0xFFFF;

Keys expected_keys(std::uint16_t word)
{
    // Has to come before the split, which would otherwise turn the marker into a key with
    // character 0xFF and scan 0xFF. The empty list matches a decode that gives no key.
    if (word == none) {
        return {};
    }
    // For example, 0x1C0D splits into character 0x0D and scan 0x1C, the Enter key.
    return { KeyCode {
        .character = static_cast<std::uint8_t>(word & 0xFF), .scan = static_cast<std::uint8_t>(word >> 8) } };
}

// The key table below is indexed directly by the modifier mask, so its columns are right only with
// these bit values. Other values in the library's header stop the build here instead of comparing
// against the wrong column.
static_assert(VTERM_MOD_SHIFT == 1 && VTERM_MOD_ALT == 2 && VTERM_MOD_CTRL == 4 && VTERM_ALL_MODS_MASK == 7);

// Each key's PC code by libvterm's modifier mask: none, Shift, Alt,
// Shift+Alt, Ctrl, Shift+Ctrl, Ctrl+Alt, all three. With several held, Alt
// wins over Ctrl and Ctrl over Shift, as in the BIOS; Ctrl+Alt+Del restarts
// the machine.
TEST(TerminalKeyDecoder, LibvtermKeysDecodeToTheSamePcKeys)
{
    // The key is an int because the function keys are computed as numbers by a macro; it is cast
    // back to VTermKey at the call.
    struct Row {
        int vterm;
        std::array<std::uint16_t, 8> codes;
    } const rows[] = {
        { VTERM_KEY_ENTER, { 0x1C0D, 0x1C0D, 0x1C00, 0x1C00, 0x1C0A, 0x1C0A, 0x1C00, 0x1C00 } },
        { VTERM_KEY_TAB, { 0x0F09, 0x0F00, 0xA500, 0xA500, 0x9400, 0x9400, 0xA500, 0xA500 } },
        { VTERM_KEY_BACKSPACE, { 0x0E08, 0x0E08, 0x0E00, 0x0E00, 0x0E7F, 0x0E7F, 0x0E00, 0x0E00 } },
        { VTERM_KEY_ESCAPE, { 0x011B, 0x011B, 0x0100, 0x0100, 0x011B, 0x011B, 0x0100, 0x0100 } },
        { VTERM_KEY_UP, { 0x48E0, 0x48E0, 0x9800, 0x9800, 0x8DE0, 0x8DE0, 0x9800, 0x9800 } },
        { VTERM_KEY_DOWN, { 0x50E0, 0x50E0, 0xA000, 0xA000, 0x91E0, 0x91E0, 0xA000, 0xA000 } },
        { VTERM_KEY_LEFT, { 0x4BE0, 0x4BE0, 0x9B00, 0x9B00, 0x73E0, 0x73E0, 0x9B00, 0x9B00 } },
        { VTERM_KEY_RIGHT, { 0x4DE0, 0x4DE0, 0x9D00, 0x9D00, 0x74E0, 0x74E0, 0x9D00, 0x9D00 } },
        { VTERM_KEY_INS, { 0x52E0, 0x52E0, 0xA200, 0xA200, 0x92E0, 0x92E0, 0xA200, 0xA200 } },
        { VTERM_KEY_DEL, { 0x53E0, 0x53E0, 0xA300, 0xA300, 0x93E0, 0x93E0, none, none } },
        { VTERM_KEY_HOME, { 0x47E0, 0x47E0, 0x9700, 0x9700, 0x77E0, 0x77E0, 0x9700, 0x9700 } },
        { VTERM_KEY_END, { 0x4FE0, 0x4FE0, 0x9F00, 0x9F00, 0x75E0, 0x75E0, 0x9F00, 0x9F00 } },
        { VTERM_KEY_PAGEUP, { 0x49E0, 0x49E0, 0x9900, 0x9900, 0x84E0, 0x84E0, 0x9900, 0x9900 } },
        { VTERM_KEY_PAGEDOWN, { 0x51E0, 0x51E0, 0xA100, 0xA100, 0x76E0, 0x76E0, 0xA100, 0xA100 } },
        { VTERM_KEY_FUNCTION(1), { 0x3B00, 0x5400, 0x6800, 0x6800, 0x5E00, 0x5E00, 0x6800, 0x6800 } },
        { VTERM_KEY_FUNCTION(2), { 0x3C00, 0x5500, 0x6900, 0x6900, 0x5F00, 0x5F00, 0x6900, 0x6900 } },
        { VTERM_KEY_FUNCTION(3), { 0x3D00, 0x5600, 0x6A00, 0x6A00, 0x6000, 0x6000, 0x6A00, 0x6A00 } },
        { VTERM_KEY_FUNCTION(4), { 0x3E00, 0x5700, 0x6B00, 0x6B00, 0x6100, 0x6100, 0x6B00, 0x6B00 } },
        { VTERM_KEY_FUNCTION(5), { 0x3F00, 0x5800, 0x6C00, 0x6C00, 0x6200, 0x6200, 0x6C00, 0x6C00 } },
        { VTERM_KEY_FUNCTION(6), { 0x4000, 0x5900, 0x6D00, 0x6D00, 0x6300, 0x6300, 0x6D00, 0x6D00 } },
        { VTERM_KEY_FUNCTION(7), { 0x4100, 0x5A00, 0x6E00, 0x6E00, 0x6400, 0x6400, 0x6E00, 0x6E00 } },
        { VTERM_KEY_FUNCTION(8), { 0x4200, 0x5B00, 0x6F00, 0x6F00, 0x6500, 0x6500, 0x6F00, 0x6F00 } },
        { VTERM_KEY_FUNCTION(9), { 0x4300, 0x5C00, 0x7000, 0x7000, 0x6600, 0x6600, 0x7000, 0x7000 } },
        { VTERM_KEY_FUNCTION(10), { 0x4400, 0x5D00, 0x7100, 0x7100, 0x6700, 0x6700, 0x7100, 0x7100 } },
        { VTERM_KEY_FUNCTION(11), { 0x8500, 0x8700, 0x8B00, 0x8B00, 0x8900, 0x8900, 0x8B00, 0x8B00 } },
        { VTERM_KEY_FUNCTION(12), { 0x8600, 0x8800, 0x8C00, 0x8C00, 0x8A00, 0x8A00, 0x8C00, 0x8C00 } },
    };
    Vterm terminal;
    for (const Row& row : rows) {
        // Goes through all eight masks, 0 to 7. For the Up key, mask 4 is Ctrl and picks 0x8DE0,
        // while mask 6 adds Alt and picks 0x9800.
        for (int modifiers = 0; modifiers <= VTERM_ALL_MODS_MASK; ++modifiers) {
            const std::string bytes
                = terminal.key(static_cast<VTermKey>(row.vterm), static_cast<VTermModifier>(modifiers));
            SCOPED_TRACE("libvterm key " + std::to_string(row.vterm) + " modifiers "
                + std::to_string(modifiers) + ":" + hex(bytes));
            EXPECT_EQ(decode(bytes), expected_keys(row.codes[static_cast<std::size_t>(modifiers)]));
        }
    }
}

// libvterm folds Shift into the character it sends, so only the other
// modifiers are tried: each character's PC code alone, with Alt, with Ctrl
// and with Ctrl+Alt. Space is left out: terminals send NUL for Ctrl+Space,
// which is the PC's Ctrl+2.
TEST(TerminalKeyDecoder, LibvtermCharactersDecodeToTheSamePcKeys)
{
    // The order here is the order of the columns in the rows. Unlike in the key table, the index
    // is not the mask: index 1 stands for mask 2, which is Alt.
    constexpr std::array<int, 4> modifier_sets { 0, VTERM_MOD_ALT, VTERM_MOD_CTRL,
        VTERM_MOD_CTRL | VTERM_MOD_ALT };
    // Characters on the same key share their Alt code, as ! and 1 do with 0x7800. With Ctrl, a
    // letter gives its place in the alphabet, so c and C both give 0x2E03, and a character without
    // a control code has none.
    struct Row {
        char character;
        std::array<std::uint16_t, 4> codes;
    } const rows[] = {
        { '!', { 0x0221, 0x7800, none, 0x7800 } },
        { '"', { 0x2822, 0x2800, none, 0x2800 } },
        { '#', { 0x0423, 0x7A00, none, 0x7A00 } },
        { '$', { 0x0524, 0x7B00, none, 0x7B00 } },
        { '%', { 0x0625, 0x7C00, none, 0x7C00 } },
        { '&', { 0x0826, 0x7E00, none, 0x7E00 } },
        { '\'', { 0x2827, 0x2800, none, 0x2800 } },
        { '(', { 0x0A28, 0x8000, none, 0x8000 } },
        { ')', { 0x0B29, 0x8100, none, 0x8100 } },
        { '*', { 0x092A, 0x7F00, none, 0x7F00 } },
        { '+', { 0x0D2B, 0x8300, none, 0x8300 } },
        { ',', { 0x332C, 0x3300, none, 0x3300 } },
        { '-', { 0x0C2D, 0x8200, 0x0C1F, 0x8200 } },
        { '.', { 0x342E, 0x3400, none, 0x3400 } },
        { '/', { 0x352F, 0x3500, none, 0x3500 } },
        { '0', { 0x0B30, 0x8100, none, 0x8100 } },
        { '1', { 0x0231, 0x7800, none, 0x7800 } },
        { '2', { 0x0332, 0x7900, 0x0300, 0x7900 } },
        { '3', { 0x0433, 0x7A00, none, 0x7A00 } },
        { '4', { 0x0534, 0x7B00, none, 0x7B00 } },
        { '5', { 0x0635, 0x7C00, none, 0x7C00 } },
        { '6', { 0x0736, 0x7D00, 0x071E, 0x7D00 } },
        { '7', { 0x0837, 0x7E00, none, 0x7E00 } },
        { '8', { 0x0938, 0x7F00, none, 0x7F00 } },
        { '9', { 0x0A39, 0x8000, none, 0x8000 } },
        { ':', { 0x273A, 0x2700, none, 0x2700 } },
        { ';', { 0x273B, 0x2700, none, 0x2700 } },
        { '<', { 0x333C, 0x3300, none, 0x3300 } },
        { '=', { 0x0D3D, 0x8300, none, 0x8300 } },
        { '>', { 0x343E, 0x3400, none, 0x3400 } },
        { '?', { 0x353F, 0x3500, none, 0x3500 } },
        { '@', { 0x0340, 0x7900, 0x0300, 0x7900 } },
        { 'A', { 0x1E41, 0x1E00, 0x1E01, 0x1E00 } },
        { 'B', { 0x3042, 0x3000, 0x3002, 0x3000 } },
        { 'C', { 0x2E43, 0x2E00, 0x2E03, 0x2E00 } },
        { 'D', { 0x2044, 0x2000, 0x2004, 0x2000 } },
        { 'E', { 0x1245, 0x1200, 0x1205, 0x1200 } },
        { 'F', { 0x2146, 0x2100, 0x2106, 0x2100 } },
        { 'G', { 0x2247, 0x2200, 0x2207, 0x2200 } },
        { 'H', { 0x2348, 0x2300, 0x2308, 0x2300 } },
        { 'I', { 0x1749, 0x1700, 0x1709, 0x1700 } },
        { 'J', { 0x244A, 0x2400, 0x240A, 0x2400 } },
        { 'K', { 0x254B, 0x2500, 0x250B, 0x2500 } },
        { 'L', { 0x264C, 0x2600, 0x260C, 0x2600 } },
        { 'M', { 0x324D, 0x3200, 0x320D, 0x3200 } },
        { 'N', { 0x314E, 0x3100, 0x310E, 0x3100 } },
        { 'O', { 0x184F, 0x1800, 0x180F, 0x1800 } },
        { 'P', { 0x1950, 0x1900, 0x1910, 0x1900 } },
        { 'Q', { 0x1051, 0x1000, 0x1011, 0x1000 } },
        { 'R', { 0x1352, 0x1300, 0x1312, 0x1300 } },
        { 'S', { 0x1F53, 0x1F00, 0x1F13, 0x1F00 } },
        { 'T', { 0x1454, 0x1400, 0x1414, 0x1400 } },
        { 'U', { 0x1655, 0x1600, 0x1615, 0x1600 } },
        { 'V', { 0x2F56, 0x2F00, 0x2F16, 0x2F00 } },
        { 'W', { 0x1157, 0x1100, 0x1117, 0x1100 } },
        { 'X', { 0x2D58, 0x2D00, 0x2D18, 0x2D00 } },
        { 'Y', { 0x1559, 0x1500, 0x1519, 0x1500 } },
        { 'Z', { 0x2C5A, 0x2C00, 0x2C1A, 0x2C00 } },
        { '[', { 0x1A5B, 0x1A00, 0x1A1B, 0x1A00 } },
        { '\\', { 0x2B5C, 0x2B00, 0x2B1C, 0x2B00 } },
        { ']', { 0x1B5D, 0x1B00, 0x1B1D, 0x1B00 } },
        { '^', { 0x075E, 0x7D00, 0x071E, 0x7D00 } },
        { '_', { 0x0C5F, 0x8200, 0x0C1F, 0x8200 } },
        { '`', { 0x2960, 0x2900, none, 0x2900 } },
        { 'a', { 0x1E61, 0x1E00, 0x1E01, 0x1E00 } },
        { 'b', { 0x3062, 0x3000, 0x3002, 0x3000 } },
        { 'c', { 0x2E63, 0x2E00, 0x2E03, 0x2E00 } },
        { 'd', { 0x2064, 0x2000, 0x2004, 0x2000 } },
        { 'e', { 0x1265, 0x1200, 0x1205, 0x1200 } },
        { 'f', { 0x2166, 0x2100, 0x2106, 0x2100 } },
        { 'g', { 0x2267, 0x2200, 0x2207, 0x2200 } },
        { 'h', { 0x2368, 0x2300, 0x2308, 0x2300 } },
        { 'i', { 0x1769, 0x1700, 0x1709, 0x1700 } },
        { 'j', { 0x246A, 0x2400, 0x240A, 0x2400 } },
        { 'k', { 0x256B, 0x2500, 0x250B, 0x2500 } },
        { 'l', { 0x266C, 0x2600, 0x260C, 0x2600 } },
        { 'm', { 0x326D, 0x3200, 0x320D, 0x3200 } },
        { 'n', { 0x316E, 0x3100, 0x310E, 0x3100 } },
        { 'o', { 0x186F, 0x1800, 0x180F, 0x1800 } },
        { 'p', { 0x1970, 0x1900, 0x1910, 0x1900 } },
        { 'q', { 0x1071, 0x1000, 0x1011, 0x1000 } },
        { 'r', { 0x1372, 0x1300, 0x1312, 0x1300 } },
        { 's', { 0x1F73, 0x1F00, 0x1F13, 0x1F00 } },
        { 't', { 0x1474, 0x1400, 0x1414, 0x1400 } },
        { 'u', { 0x1675, 0x1600, 0x1615, 0x1600 } },
        { 'v', { 0x2F76, 0x2F00, 0x2F16, 0x2F00 } },
        { 'w', { 0x1177, 0x1100, 0x1117, 0x1100 } },
        { 'x', { 0x2D78, 0x2D00, 0x2D18, 0x2D00 } },
        { 'y', { 0x1579, 0x1500, 0x1519, 0x1500 } },
        { 'z', { 0x2C7A, 0x2C00, 0x2C1A, 0x2C00 } },
        { '{', { 0x1A7B, 0x1A00, 0x1A1B, 0x1A00 } },
        { '|', { 0x2B7C, 0x2B00, 0x2B1C, 0x2B00 } },
        { '}', { 0x1B7D, 0x1B00, 0x1B1D, 0x1B00 } },
        { '~', { 0x297E, 0x2900, none, 0x2900 } },
    };
    // The printable characters from ! to ~ number 0x7F - 0x21, which is 94. The count catches a
    // row that was left out, which the loop below could not notice.
    ASSERT_EQ(std::size(rows), std::size_t { 0x7F - '!' });
    Vterm terminal;
    for (const Row& row : rows) {
        for (std::size_t set = 0; set < modifier_sets.size(); ++set) {
            const std::string bytes = terminal.character(
                static_cast<std::uint8_t>(row.character), static_cast<VTermModifier>(modifier_sets[set]));
            // The trace shows the modifier mask and not the column, so a failure with modifiers 4
            // belongs to the third code of the row.
            SCOPED_TRACE(std::string("libvterm character ") + row.character + " modifiers "
                + std::to_string(modifier_sets[set]) + ":" + hex(bytes));
            EXPECT_EQ(decode(bytes), expected_keys(row.codes[set]));
        }
    }
}

} // namespace
} // namespace vordel::platform
