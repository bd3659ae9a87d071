/*
 * Turns the display's video memory into the bytes that bring a terminal from its last frame to the
 * next. The constructor settles the picture's form, its writer and the bytes that give the screen
 * back. Then frame compares the display with the copy in source_ and, if it differs, sends changed
 * rows through screen_frame or a new screen of plain lines through line_frame. Both keep what they
 * sent in rows_ and drawn_, so the bytes must reach the terminal in order; when they did not,
 * forget makes the next frame whole.
 */
#include "platform/terminal/terminal_output.h"

#include "platform/terminal/environment_value.h"
#include "platform/terminal/multiplexer.h"
#include "platform/terminal/tmux_passthrough.h"

#include <algorithm>

namespace vordel::platform {

namespace {

// The program's own screen, without the cursor: the terminal's screen and
// cursor come back as they were when it is left.
constexpr std::string_view enter_screen = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view leave_screen = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr std::string_view clear_screen = "\x1b[0m\x1b[2J";
// Where the program's screen may be the terminal's own (GNU screen set to
// keep no alternate screen), what it drew is cleared before it is left, as
// the PC cleared it when text mode came back.
constexpr std::string_view clear_drawn = "\x1b[0m\x1b[H\x1b[2J";
// The terminal shows a frame once it is complete, not row by row.
constexpr std::string_view begin_update = "\x1b[?2026h";
constexpr std::string_view end_update = "\x1b[?2026l";

// Rows and columns count from 1 at the top left: row 3, column 5 gives ESC [3;5H.
void append_cursor_to(std::string& bytes, int row, int column)
{
    bytes += "\x1b[";
    bytes += std::to_string(row);
    bytes += ';';
    bytes += std::to_string(column);
    bytes += 'H';
}

} // namespace

// A graphics mode compares palette and pixels; a text mode compares its cells alone, so there a
// palette change by itself gives no new frame.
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
      text_colours_ { monochrome || picture == TerminalPicture::none
                  || picture == TerminalPicture::symbols_plain
              ? TextColours::none
              : TextColours::standard }
{
    // The order matters from here on: the form picks the row, the row builds the writer from
    // setup_, and the writer's removal() goes into leave_.
    form_ = monochrome ? DrawnForm::text : drawn_form(picture, symbols);
    setup_ = WriterSetup { .picture = picture, .symbols = symbols, .environment = environment };
    const PictureFormRow& form = picture_form_row(form_);
    writer_ = form.writer(setup_);
    const bool in_tmux = !environment_value(environment, "TMUX").empty();
    through_tmux_ = in_tmux
        && (form.tmux == TmuxPassage::passthrough
            || (form.tmux == TmuxPassage::passthrough_before_sixels && !tmux_draws_sixels(environment)));
    // For TerminalPicture::none leave_ stays empty, so give_back writes no control sequence, just
    // as take_over writes none.
    if (picture != TerminalPicture::none) {
        const std::string leave = std::string { writer_->removal() } + std::string { leave_screen };
        leave_ = through_tmux_ ? through_tmux(leave) : leave;
    }
    // Put in front after any tmux wrapping, so these bytes are not part of what the passthrough
    // carries.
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

std::string_view TerminalOutput::frame_end() const
{
    return end_update;
}

// The writer is built anew from the changed setup_. What was drawn is not forgotten, so an
// unchanged display is not drawn again for this alone.
void TerminalOutput::limit_sixels(PixelLimit limit)
{
    setup_.sixel_limit = limit;
    writer_ = picture_form_row(form_).writer(setup_);
}

// rows_ and area_ may keep their old values: while drawn_ is false neither kind of frame compares
// against them.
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
    // Taken before anything is drawn: from here the display counts as shown, even if the caller
    // never writes the bytes.
    source_.take(display, size);
    if (picture_ == TerminalPicture::none) {
        return line_frame(display);
    }
    return through_tmux_ ? through_tmux(screen_frame(display, size)) : screen_frame(display, size);
}

std::string TerminalOutput::screen_frame(const VideoMemory& display, TerminalSize size)
{
    PictureRows drawn
        = display.info().graphics ? writer_->draw(display, size) : text_rows(display, size, text_colours_);
    // Rows are compared by index, which holds only while the area stays put. Once it moves or
    // changes size, old row i lies elsewhere, so the screen is cleared and each row sent.
    const bool whole = !drawn_ || drawn.area != area_;
    std::string bytes;
    if (whole) {
        bytes += clear_screen;
        bytes += writer_->removal();
    }
    for (std::size_t i = 0; i < drawn.rows.size(); ++i) {
        if (whole || i >= rows_.size() || drawn.rows[i] != rows_[i]) {
            append_cursor_to(bytes, drawn.area.top + static_cast<int>(i), drawn.area.left);
            bytes += drawn.rows[i];
        }
    }
    drawn_ = true;
    area_ = drawn.area;
    rows_ = std::move(drawn.rows);
    // Reached only when no row changed, as a whole frame has at least clear_screen in it.
    // Returning here avoids sending an empty update.
    if (bytes.empty()) {
        return bytes;
    }
    return std::string { begin_update } + bytes + std::string { end_update };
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
        // For "AB  " the last character kept is at 1, so erasing starts at 2. For a blank line the
        // search gives npos, and npos + 1 wraps to 0, which empties it.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    // A graphics screen has only empty lines, so all of them go and nothing is written. rows_
    // still becomes empty, so the same text coming back afterwards is written again.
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
