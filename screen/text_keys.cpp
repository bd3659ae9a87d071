/*
 * Prints text, moves the cursor and polls keys, with the console state deciding between the
 * redirected stream and the real screen or keyboard. Printing runs through new_line and
 * draw_glyph, which share the text cursor in the screen state, while the stream path keeps its own
 * column in the console state. Arguments outside their ranges end in refuse, which raises an
 * illegal function call. Texts handed in are released once their bytes have been used.
 */
#include "screen/text_keys.h"

#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "runtime/errors.h"
#include "runtime/startup.h"
#include "screen/graphics.h"
#include "screen/screen_state.h"

#include <algorithm>
#include <array>

namespace vordel::screen {

namespace {

[[noreturn]] void refuse()
{
    runtime::raise_run_time_error(runtime::RunTimeError::illegal_function_call);
}

// The longest text whose fit on the row is ever tested.
constexpr std::size_t longest_fitting_text = 255;

// Columns count from 1, so the room left includes the cursor's own cell: at column 71 of 80, 80 -
// 70 = 10 bytes still fit and 11 do not.
bool fits(std::size_t length, int column, int text_columns)
{
    return length <= longest_fitting_text && text_columns - (column - 1) >= static_cast<int>(length);
}

void print_to_stream(Text text)
{
    ConsoleState& console = console_state();
    const auto bytes = text.bytes();
    constexpr std::array<std::uint8_t, 2> line_end { '\r', '\n' };
    // A text that does not fit starts on a fresh line, unless the column is already 1, where
    // another line end would only leave a blank line.
    if (!fits(bytes.size(), console.stream_column, screen_state().text_columns)
        && console.stream_column != 1) {
        platform::stream_write(line_end);
    }
    platform::stream_write(bytes);
    console.stream_column = static_cast<std::uint8_t>(console.stream_column + bytes.size());
    platform::stream_write(line_end);
    console.stream_column = 1;
}

void print_to_screen(Text text)
{
    ScreenState& screen = screen_state();
    TextCursor& cursor = screen.text_cursor;
    const auto bytes = text.bytes();
    if (!fits(bytes.size(), cursor.column, screen.text_columns) && cursor.column != 1) {
        new_line();
    }
    for (const std::uint8_t byte : bytes) {
        // The wrap waits for the next byte. 80 bytes printed from column 1 of 80 leave the column
        // at 81, and only the closing new_line moves down, so a full row is not followed by an
        // empty one.
        if (cursor.column > screen.text_columns) {
            new_line();
        }
        draw_glyph(cursor.row, cursor.column, byte);
        ++cursor.column;
    }
    new_line();
}

// A present argument must be a small integer: 0 to 255.
void check_small(Argument argument)
{
    if (argument && (*argument < 0 || *argument > 255)) {
        refuse();
    }
}

// The scan codes of the keys that give a two-character text: byte 0 and
// the scan code. Every other key without a character is dropped.
constexpr std::array<bool, 256> two_character_scans = [] {
    std::array<bool, 256> set {};
    constexpr std::pair<int, int> ranges[] = {
        { 0x03, 0x03 },
        { 0x0F, 0x19 },
        { 0x1E, 0x26 },
        { 0x2C, 0x32 },
        { 0x3B, 0x44 },
        { 0x47, 0x49 },
        { 0x4B, 0x4B },
        { 0x4D, 0x4D },
        { 0x4F, 0x8C },
    };
    for (const auto& [first, last] : ranges) {
        for (int scan = first; scan <= last; ++scan) {
            set[static_cast<std::size_t>(scan)] = true;
        }
    }
    return set;
}();
// Guards the ranges against a slip: 1 + 11 + 9 + 7 + 10 + 3 + 1 + 1 + 62 = 105.
static_assert(std::count(two_character_scans.begin(), two_character_scans.end(), true) == 105);

constexpr std::uint8_t dropped_character = 253;

// What a key press gives: nothing for the break key (the poll goes on),
// an empty text for a dropped key, else the key's text.
enum class KeyMeaning : std::uint8_t { break_key, dropped, one_character, two_characters };

KeyMeaning meaning_of(platform::KeyCode key, bool extended_keyboard)
{
    // Must come before the scan table is asked: scan 0 is not in the table, so a break would
    // otherwise count as a dropped key and end the poll.
    if (key.character == 0 && key.scan == 0) {
        return KeyMeaning::break_key;
    }
    // With the extended keyboard, characters 224 and 240 only mark a key that is known by its scan
    // code. 224 with scan 0x48 then gives the two bytes 0 and 0x48; without that keyboard it is
    // the one character 224.
    const bool extended_key
        = key.character == 0 || (extended_keyboard && (key.character == 224 || key.character == 240));
    if (extended_key) {
        return two_character_scans[key.scan] ? KeyMeaning::two_characters : KeyMeaning::dropped;
    }
    return key.character == dropped_character ? KeyMeaning::dropped : KeyMeaning::one_character;
}

Text poll_stream()
{
    const auto byte = platform::stream_read_byte();
    // End of input ends the program rather than giving an empty text, and the dereference below
    // relies on end_program not returning.
    if (!byte) {
        runtime::end_program();
    }
    return make_temporary(std::span { &*byte, 1 });
}

Text poll_keyboard()
{
    const ConsoleState& console = console_state();
    const auto form = console.extended_keyboard ? platform::KeyForm::extended : platform::KeyForm::plain;
    for (;;) {
        // Whether the keyboard is closed is asked only when no key is waiting, so keys already
        // waiting are still handed out first.
        if (!platform::key_waiting(form)) {
            if (platform::keyboard_closed()) {
                runtime::end_program();
            }
            return empty_text;
        }
        const platform::KeyCode key = platform::take_key(form);
        switch (meaning_of(key, console.extended_keyboard)) {
        case KeyMeaning::break_key:
            // Takes the next key within the same poll, so a break press is not seen by the caller
            // as an empty text.
            continue;
        case KeyMeaning::dropped:
            return empty_text;
        case KeyMeaning::one_character:
            return make_temporary(std::span { &key.character, 1 });
        case KeyMeaning::two_characters: {
            const std::array<std::uint8_t, 2> bytes { 0, key.scan };
            return make_temporary(bytes);
        }
        }
    }
}

} // namespace

ConsoleState& console_state()
{
    static ConsoleState state;
    return state;
}

void print_line(Text text)
{
    // Both ways read the bytes through the text, so its release has to stay after them.
    if (console_state().output_redirected) {
        print_to_stream(text);
    } else {
        print_to_screen(text);
    }
    release(text);
}

// Every argument passes the 0 to 255 check before anything is stored. Visibility and scan lines
// are then stored as they pass, so a later refusal leaves them changed, while row and column are
// written only after all checks.
void locate_cursor(Argument row, Argument column, Argument visible, Argument start_line, Argument stop_line)
{
    for (const Argument& argument : { row, column, visible, start_line, stop_line }) {
        check_small(argument);
    }
    ScreenState& screen = screen_state();
    TextCursor& cursor = screen.text_cursor;
    if (visible) {
        if (*visible > 1) {
            refuse();
        }
        cursor.cursor_visible = static_cast<std::uint8_t>(*visible);
    }
    constexpr std::int16_t last_scan_line = 31;
    if (start_line) {
        if (*start_line > last_scan_line) {
            refuse();
        }
        cursor.cursor_start_line = static_cast<std::uint8_t>(*start_line);
        if (stop_line && *stop_line > last_scan_line) {
            refuse();
        }
        // A start line alone gives a cursor one scan line high, as the stop line takes the same
        // value.
        cursor.cursor_stop_line = static_cast<std::uint8_t>(stop_line ? *stop_line : *start_line);
    } else if (stop_line) {
        refuse();
    }
    if (row) {
        // The last row may be named although it lies outside the window: with a window of 1 to 24
        // on 25 rows, both 24 and 25 are accepted.
        const bool below_window = *row > screen.text_window_bottom && *row != screen.text_rows;
        if (*row == 0 || below_window || *row < screen.text_window_top) {
            refuse();
        }
    }
    if (column && (*column < 1 || *column > screen.text_columns)) {
        refuse();
    }
    take_over_screen();
    if (row) {
        cursor.row = static_cast<std::uint8_t>(*row);
    }
    if (column) {
        cursor.column = static_cast<std::uint8_t>(*column);
    }
}

Text poll_key()
{
    return console_state().input_redirected ? poll_stream() : poll_keyboard();
}

std::strong_ordering compare_text(Text a, Text b)
{
    const auto bytes_a = a.bytes();
    const auto bytes_b = b.bytes();
    // The order is worked out before the releases because it reads the bytes of both texts. "AB"
    // comes before "ABC", and equal texts give equal.
    const auto order = std::lexicographical_compare_three_way(
        bytes_a.begin(), bytes_a.end(), bytes_b.begin(), bytes_b.end());
    release(a);
    release(b);
    return order;
}

NextLine next_line_position(std::uint8_t row)
{
    const ScreenState& screen = screen_state();
    // The last row is treated as the window's bottom. With a window of 1 to 24 on 25 rows, row 10
    // gives 11 without a scroll, while 24 and 25 both give 24 with one.
    if (row == screen.text_rows) {
        row = screen.text_window_bottom;
    }
    if (row == screen.text_window_bottom) {
        return NextLine { screen.text_window_bottom, true };
    }
    return NextLine { static_cast<std::uint8_t>(row + 1), false };
}

void new_line()
{
    ScreenState& screen = screen_state();
    const NextLine next = next_line_position(screen.text_cursor.row);
    if (next.must_scroll) {
        scroll_text_window();
    }
    screen.text_cursor.row = next.row;
    screen.text_cursor.column = 1;
}

void scroll_text_window()
{
    const ScreenState& screen = screen_state();
    // Cleared graphics rows are filled with 0; in the text mode the fill is the attribute of the
    // blank cells.
    const std::uint8_t fill = screen.params.graphics ? 0 : screen.params.text_attribute;
    platform::display_scroll_up(screen.text_window_top, screen.text_window_bottom, screen.text_columns, fill);
}

void draw_glyph(std::uint8_t row, std::uint8_t column, std::uint8_t code)
{
    take_over_screen();
    const ScreenState& screen = screen_state();
    platform::display_write_char(code, screen.params.text_colour, row, column);
}

} // namespace vordel::screen
