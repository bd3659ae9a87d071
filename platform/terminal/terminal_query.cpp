/*
 * Asks a terminal in a single write which graphics it draws, how large its cells are and how large
 * a sixel image may be. ask_terminal sends what query_bytes builds, then collects replies through
 * the keyboard, which reads them from the same input as the keys. Sizes pass through believed_cell
 * and the sixel limits through told_sixel_limit before they are returned. with_answered_pixels
 * then puts a cell's size into a terminal size that lacks pixels.
 */
#include "platform/terminal/terminal_query.h"

#include "platform/write_all.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <unistd.h>
#include <vector>

namespace vordel::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kitty_graphics_query = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view window_pixels_query = "\x1b[14t";
constexpr std::string_view cell_pixels_query = "\x1b[16t";
// The answers to the sixel geometry come in this order, both alike. Each
// read carries a value it does not use: xterm answers none without it.
constexpr std::string_view current_sixel_geometry_query = "\x1b[?2;1;0S";
constexpr std::string_view most_sixel_geometry_query = "\x1b[?2;4;0S";
constexpr std::string_view device_attributes_query = "\x1b[c";

bool has_pixels(TerminalSize size)
{
    return size.width_px > 0 && size.height_px > 0;
}

// A cell as believable_size takes it, for this many columns and rows.
CellPixels believed_cell(TerminalSize size, int width_px, int height_px)
{
    // Checked while still int, because the casts below would wrap: 65616 would turn into a
    // plausible 80.
    if (width_px <= 0 || height_px <= 0 || width_px > most_terminal_width_px
        || height_px > most_terminal_height_px) {
        return {};
    }
    const TerminalSize believed = believable_size(TerminalSize { size.columns, size.rows,
        static_cast<std::uint16_t>(width_px), static_cast<std::uint16_t>(height_px) });
    return has_pixels(believed) ? cell_pixels(believed) : CellPixels {};
}

// The current limit, as the first answer told it, within the most the
// second says it can be: a limit beyond that is not believed.
PixelLimit told_sixel_limit(const std::vector<PixelLimit>& answered)
{
    if (answered.empty() || answered[0].width_px <= 0 || answered[0].height_px <= 0) {
        return unanswered_sixel_limit;
    }
    PixelLimit limit = answered[0];
    // A current limit of 1000 x 1000 with a most of 800 x 1200 gives 800 x 1000. A second answer
    // without a positive width and height is ignored.
    if (answered.size() > 1 && answered[1].width_px > 0 && answered[1].height_px > 0) {
        limit.width_px = std::min(limit.width_px, answered[1].width_px);
        limit.height_px = std::min(limit.height_px, answered[1].height_px);
    }
    return limit;
}

} // namespace

std::string query_bytes(TerminalSize size)
{
    std::string bytes { kitty_graphics_query };
    if (!has_pixels(size)) {
        bytes += window_pixels_query;
        bytes += cell_pixels_query;
    }
    bytes += current_sixel_geometry_query;
    bytes += most_sixel_geometry_query;
    // Stays last: ask_terminal stops at this answer, and would miss the reply to any question put
    // after it.
    bytes += device_attributes_query;
    return bytes;
}

TerminalSize with_answered_pixels(TerminalSize size, CellPixels cell)
{
    // A size that has pixels already wins over the answer. Otherwise 80 x 25 cells of 8 x 16 make
    // 640 x 400 pixels.
    if (has_pixels(size) || cell.width <= 0 || cell.height <= 0) {
        return size;
    }
    const int width_px = size.columns * cell.width;
    const int height_px = size.rows * cell.height;
    if (width_px > most_terminal_width_px || height_px > most_terminal_height_px) {
        return size;
    }
    size.width_px = static_cast<std::uint16_t>(width_px);
    size.height_px = static_cast<std::uint16_t>(height_px);
    return believable_size(size);
}

TerminalAnswers ask_terminal(int screen_fd, TerminalKeyboard& keys, TerminalSize size, int deadline_ms)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds { deadline_ms };
    write_all(screen_fd, query_bytes(size));
    // This bound is separate from deadline_ms, so the keyboard goes on expecting the last reply
    // after the loop below has given up.
    keys.expect_reply(TerminalReply::Kind::device_attributes, terminal_answer_bound_ms);
    TerminalAnswers answers;
    CellPixels from_window {};
    std::vector<PixelLimit> sixel_geometry;
    for (;;) {
        const auto left_ms
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The cast drops fractions, so less than a whole millisecond left ends the wait too.
        if (left_ms <= 0 || keys.closed()) {
            break;
        }
        const auto reply = keys.next_reply(static_cast<int>(left_ms));
        // No reply is not yet the end: the top of the loop decides, by the time left and whether
        // the keys are closed.
        if (!reply) {
            continue;
        }
        if (reply->kind == TerminalReply::Kind::device_attributes) {
            answers.sixels = reply->sixels;
            break;
        }
        if (reply->kind == TerminalReply::Kind::sixel_geometry) {
            sixel_geometry.push_back({ reply->width_px, reply->height_px });
        } else if (reply->kind == TerminalReply::Kind::kitty_graphics) {
            answers.kitty = reply->graphics_ok;
        } else if (reply->kind == TerminalReply::Kind::cell_pixels) {
            // An oversized cell is dropped before it is multiplied up to a window; a zero or
            // negative one is refused by believed_cell.
            if (reply->width_px <= largest_cell.width && reply->height_px <= largest_cell.height) {
                answers.cell
                    = believed_cell(size, reply->width_px * size.columns, reply->height_px * size.rows);
            }
        } else {
            // Each kind not named above lands here as the window's size, so a new kind of reply
            // needs a branch of its own.
            from_window = believed_cell(size, reply->width_px, reply->height_px);
        }
    }
    // The cell's own answer is preferred; the one worked out from the window serves only when no
    // cell size was believed.
    if (answers.cell.width == 0) {
        answers.cell = from_window;
    }
    // After a timeout this works with whatever came in; with no geometry at all it gives
    // unanswered_sixel_limit.
    answers.sixel_limit = told_sixel_limit(sixel_geometry);
    return answers;
}

} // namespace vordel::platform
