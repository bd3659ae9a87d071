#include "platform/terminal/terminal_query.h"

#include "platform/write_all.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <unistd.h>

namespace vordel::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kitty_graphics_query = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view window_pixels_query = "\x1b[14t";
constexpr std::string_view cell_pixels_query = "\x1b[16t";
constexpr std::string_view device_attributes_query = "\x1b[c";

bool has_pixels(TerminalSize size)
{
    return size.width_px > 0 && size.height_px > 0;
}

// A cell as believable_size takes it, for this many columns and rows.
CellPixels believed_cell(TerminalSize size, int width_px, int height_px)
{
    if (width_px <= 0 || height_px <= 0 || width_px > most_terminal_width_px
        || height_px > most_terminal_height_px) {
        return {};
    }
    const TerminalSize believed = believable_size(TerminalSize { size.columns, size.rows,
        static_cast<std::uint16_t>(width_px), static_cast<std::uint16_t>(height_px) });
    return has_pixels(believed) ? cell_pixels(believed) : CellPixels {};
}

} // namespace

std::string query_bytes(TerminalSize size)
{
    std::string bytes { kitty_graphics_query };
    if (!has_pixels(size)) {
        bytes += window_pixels_query;
        bytes += cell_pixels_query;
    }
    bytes += device_attributes_query;
    return bytes;
}

TerminalSize with_answered_pixels(TerminalSize size, CellPixels cell)
{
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
    TerminalAnswers answers;
    CellPixels from_window {};
    for (;;) {
        const auto left_ms
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left_ms <= 0 || keys.closed()) {
            break;
        }
        const auto reply = keys.next_reply(static_cast<int>(left_ms));
        if (!reply) {
            continue;
        }
        if (reply->kind == TerminalReply::Kind::device_attributes) {
            answers.sixels = reply->sixels;
            break;
        }
        if (reply->kind == TerminalReply::Kind::kitty_graphics) {
            answers.kitty = reply->graphics_ok;
        } else if (reply->kind == TerminalReply::Kind::cell_pixels) {
            if (reply->width_px <= largest_cell.width && reply->height_px <= largest_cell.height) {
                answers.cell
                    = believed_cell(size, reply->width_px * size.columns, reply->height_px * size.rows);
            }
        } else {
            from_window = believed_cell(size, reply->width_px, reply->height_px);
        }
    }
    if (answers.cell.width == 0) {
        answers.cell = from_window;
    }
    return answers;
}

} // namespace vordel::platform
