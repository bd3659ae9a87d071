#include "platform/terminal/terminal_output.h"

#include "platform/render.h"
#include "platform/terminal/braille_picture.h"
#include "platform/terminal/environment_value.h"
#include "platform/terminal/sixel_picture.h"
#include "platform/terminal/terminal_query.h"
#include "platform/terminal/tmux_passthrough.h"

#include <algorithm>

namespace vordel::platform {

namespace {

// The program's own screen, without the cursor: the terminal's screen and
// cursor come back as they were when it is left.
constexpr std::string_view enter_screen = "\x1b[?1049h\x1b[?25l";
// A signal may end the program in the middle of a frame: an update it
// began is ended before the screen is left.
constexpr std::string_view leave_screen = "\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr std::string_view leave_kitty_screen
    = "\x1b_Ga=d,d=A,q=2\x1b\\\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr std::string_view clear_screen = "\x1b[0m\x1b[2J";
// Where the program's screen may be the terminal's own (GNU screen set to
// keep no alternate screen), what it drew is cleared before it is left, as
// the PC cleared it when text mode came back.
constexpr std::string_view clear_drawn = "\x1b[0m\x1b[H\x1b[2J";
// Kitty keeps its images apart from the text: they go only when deleted.
// Quiet, so that no answer comes back as key presses.
constexpr std::string_view delete_kitty_images = "\x1b_Ga=d,d=A,q=2\x1b\\";
// The terminal shows a frame once it is complete, not row by row.
constexpr std::string_view begin_update = "\x1b[?2026h";
constexpr std::string_view end_update = "\x1b[?2026l";

void append_cursor_to(std::string& bytes, int row, int column)
{
    bytes += "\x1b[";
    bytes += std::to_string(row);
    bytes += ';';
    bytes += std::to_string(column);
    bytes += 'H';
}

} // namespace

bool TerminalOutput::Source::shows(const VideoMemory& display, TerminalSize terminal) const
{
    if (display.display_mode != display_mode || !(terminal == size)) {
        return false;
    }
    if (display.info().graphics) {
        return display.palette == palette && std::ranges::equal(display.frame_buffer.pixels(), pixels);
    }
    return display.text_cells == cells;
}

void TerminalOutput::Source::take(const VideoMemory& display, TerminalSize terminal)
{
    display_mode = display.display_mode;
    size = terminal;
    palette = display.palette;
    const auto frame_pixels = display.frame_buffer.pixels();
    pixels.assign(frame_pixels.begin(), frame_pixels.end());
    cells = display.text_cells;
}

TerminalOutput::TerminalOutput(
    TerminalPicture picture, bool monochrome, const char* const* environment, PictureSymbols symbols)
    : picture_ { picture },
      symbols_ { symbols },
      text_colours_ { monochrome || picture == TerminalPicture::none
                  || picture == TerminalPicture::symbols_plain
              ? TextColours::none
              : TextColours::standard }
{
    draws_picture_ = !monochrome && picture != TerminalPicture::none;
    // Sixels are written here, exact in size; chafa draws the rest.
    if (draws_picture_ && picture != TerminalPicture::sixel) {
        chafa_ = std::make_unique<ChafaPicture>(picture, symbols, environment);
    }
    through_tmux_ = !environment_value(environment, "TMUX").empty()
        && (picture == TerminalPicture::kitty || picture == TerminalPicture::iterm
            || (picture == TerminalPicture::sixel && !tmux_draws_sixels(environment)));
    const std::string_view leave = picture == TerminalPicture::none ? std::string_view {}
        : picture == TerminalPicture::kitty                         ? leave_kitty_screen
                                                                    : leave_screen;
    leave_ = through_tmux_ ? through_tmux(leave) : std::string { leave };
    if (!leave_.empty() && inside_gnu_screen(environment)) {
        leave_.insert(0, clear_drawn);
    }
}

std::string_view TerminalOutput::take_over() const
{
    return picture_ == TerminalPicture::none ? std::string_view {} : enter_screen;
}

std::string_view TerminalOutput::give_back() const
{
    return leave_;
}

void TerminalOutput::forget()
{
    drawn_ = false;
    source_ = Source {};
}

std::string TerminalOutput::frame(const VideoMemory& display, TerminalSize size)
{
    if (source_.shows(display, size)) {
        return {};
    }
    source_.take(display, size);
    if (picture_ == TerminalPicture::none) {
        return line_frame(display);
    }
    return through_tmux_ ? through_tmux(screen_frame(display, size)) : screen_frame(display, size);
}

std::string TerminalOutput::screen_frame(const VideoMemory& display, TerminalSize size)
{
    const DisplayModeInfo& info = display.info();
    CellArea area {};
    std::vector<std::string> rows;
    if (!info.graphics) {
        area = text_area(size, info.text_columns, info.text_rows);
        for (int row = 1; row <= area.rows; ++row) {
            rows.push_back(text_row(display, row, area.columns, text_colours_));
        }
    } else if (const std::optional<CellArea> exact = exact_braille_area(display, size)) {
        area = *exact;
        const LiftedText lifted = lift_text(display, area.columns, area.rows);
        rows = braille_rows(lifted.picture, area.columns, area.rows,
            braille_dots_per_pixel(
                lifted.picture.width_px, lifted.picture.height_px, area.columns, area.rows),
            lifted.letters, picture_);
    } else if (draws_picture_) {
        area = picture_area(size, picture_, sixel_limit_);
        rows = picture_rows(display, area, cell_pixels(size));
    }

    const bool whole = !drawn_ || area != area_;
    std::string bytes;
    if (whole) {
        bytes += clear_screen;
        if (picture_ == TerminalPicture::kitty) {
            bytes += delete_kitty_images;
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (whole || i >= rows_.size() || rows[i] != rows_[i]) {
            append_cursor_to(bytes, area.top + static_cast<int>(i), area.left);
            bytes += rows[i];
        }
    }
    drawn_ = true;
    area_ = area;
    rows_ = std::move(rows);
    if (bytes.empty()) {
        return bytes;
    }
    return std::string { begin_update } + bytes + std::string { end_update };
}

std::optional<CellArea> TerminalOutput::exact_braille_area(
    const VideoMemory& display, TerminalSize size) const
{
    if (!draws_picture_ || draws_pixels(picture_) || symbols_ != PictureSymbols::braille) {
        return std::nullopt;
    }
    const int width_px = display.frame_buffer.width_px();
    const int height_px = display.frame_buffer.height_px();
    const int dots_per_pixel = braille_dots_per_pixel(width_px, height_px, size.columns, size.rows);
    if (dots_per_pixel == 0) {
        return std::nullopt;
    }
    const int columns = (width_px * dots_per_pixel + braille_dots_across - 1) / braille_dots_across;
    const int rows = (height_px * dots_per_pixel + braille_dots_down - 1) / braille_dots_down;
    return CellArea { (size.rows - rows) / 2 + 1, (size.columns - columns) / 2 + 1, columns, rows };
}

std::vector<std::string> TerminalOutput::picture_rows(
    const VideoMemory& display, CellArea area, CellPixels cell)
{
    if (!draws_pixels(picture_)) {
        const LiftedText lifted = lift_text(display, area.columns, area.rows,
            symbols_ == PictureSymbols::ascii ? ShownCharacters::ascii : ShownCharacters::all);
        return chafa_->draw(lifted.picture, area.columns, area.rows, cell, lifted.letters);
    }
    if (picture_ == TerminalPicture::sixel) {
        return { sixel_picture(render_rgb(display), area.columns * cell.width, area.rows * cell.height) };
    }
    std::vector<std::string> image = chafa_->draw(render_rgb(display), area.columns, area.rows, cell, {});
    if (picture_ == TerminalPicture::kitty) {
        // A new image goes over the old one, which would stay otherwise.
        image.front().insert(0, delete_kitty_images);
    }
    return image;
}

// A terminal without control sequences gets each new screen as lines of
// text, down to its last line that is not blank.
std::string TerminalOutput::line_frame(const VideoMemory& display)
{
    const DisplayModeInfo& info = display.info();
    std::vector<std::string> lines;
    for (int row = 1; row <= info.text_rows; ++row) {
        std::string line
            = info.graphics ? std::string {} : text_row(display, row, info.text_columns, TextColours::none);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    if (drawn_ && lines == rows_) {
        return {};
    }
    drawn_ = true;
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    rows_ = std::move(lines);
    return bytes;
}

} // namespace vordel::platform
