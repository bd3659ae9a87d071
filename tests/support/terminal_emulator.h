/*
 * Feeds the bytes a host would write through libvterm and lets a test read back the screen they
 * produce. Input goes in through write; libvterm updates its cell grid and, as it parses, calls
 * back with changes of the alternate screen and the cursor, which are kept as two flags. The
 * readers all start from one cell, fetched afresh on each call, so they show the state after the
 * latest write or resize. The text, colour and brightness readers differ only in what they derive
 * from that cell.
 */
#pragma once

#include "platform/render.h"

#include <string>
#include <string_view>
#include <vterm.h>

namespace vordel::testing {

// A terminal emulator in memory (libvterm) that the bytes a host would
// write are replayed into, to look at the screen they leave.
class EmulatedTerminal {
public:
    // The screen layer belongs to the terminal, so it is obtained from it here and released with
    // it. The callbacks are set before the reset, so that property changes the reset reports
    // already reach this object.
    EmulatedTerminal(int rows, int columns) : terminal_ { vterm_new(rows, columns) }
    {
        vterm_set_utf8(terminal_, 1);
        screen_ = vterm_obtain_screen(terminal_);
        // Without this libvterm has no second buffer, and a switch to the alternate screen would
        // not take effect.
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_reset(screen_, 1);
    }
    ~EmulatedTerminal() { vterm_free(terminal_); }
    // A copy would free the same terminal twice, and libvterm would still call back into the first
    // object through the pointer it was given.
    EmulatedTerminal(const EmulatedTerminal&) = delete;
    EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

    void write(std::string_view bytes) { vterm_input_write(terminal_, bytes.data(), bytes.size()); }
    void resize(int rows, int columns) { vterm_set_size(terminal_, rows, columns); }

    // Rows and columns count from 1.
    VTermScreenCell cell(int row, int column) const
    {
        // Starts zeroed, so a position outside the screen, which libvterm refuses to fill, reads
        // as a blank cell.
        VTermScreenCell cell {};
        vterm_screen_get_cell(screen_, VTermPos { row - 1, column - 1 }, &cell);
        return cell;
    }
    char32_t character(int row, int column) const
    {
        // A cell never written holds 0 and is given as a space, so the text of an untouched row
        // compares equal to spaces.
        const char32_t shown = cell(row, column).chars[0];
        return shown == 0 ? U' ' : shown;
    }
    std::u32string text(int row, int column, int length) const
    {
        std::u32string shown;
        for (int i = 0; i < length; ++i) {
            shown += character(row, column + i);
        }
        return shown;
    }
    // Never given a colour of its own.
    bool default_colours(int row, int column) const
    {
        // Asks how the colour was set, not what it looks like: an explicit colour equal to the
        // default still gives false.
        const VTermScreenCell shown = cell(row, column);
        return VTERM_COLOR_IS_DEFAULT_FG(&shown.fg) && VTERM_COLOR_IS_DEFAULT_BG(&shown.bg);
    }
    // Takes the colour by value because the conversion overwrites it, turning a palette index into
    // its red, green and blue.
    platform::Rgb rgb(VTermColor colour) const
    {
        vterm_screen_convert_color_to_rgb(screen_, &colour);
        return platform::Rgb { colour.rgb.red, colour.rgb.green, colour.rgb.blue };
    }
    // How bright a cell looks: the colour that covers most of it.
    int brightness(int row, int column) const
    {
        const VTermScreenCell shown = cell(row, column);
        const char32_t character = shown.chars[0];
        // Full and nearly full blocks are judged by the foreground, blanks and the lowest slivers
        // by the background. Other characters cover too little or too much to decide and give -1.
        const bool mostly_foreground = character == U'█' || character == U'▇' || character == U'▆';
        const bool mostly_background
            = character == 0 || character == U' ' || character == U'▁' || character == U'▂';
        if (!mostly_foreground && !mostly_background) {
            return -1;
        }
        // Reverse video swaps the two: a full block in reverse gives true != true, so the
        // background is read, while a reversed space gives the foreground. A result of 255, 255, 0
        // averages to 170.
        const platform::Rgb colour
            = rgb(mostly_foreground != (shown.attrs.reverse != 0) ? shown.fg : shown.bg);
        return (colour.red + colour.green + colour.blue) / 3;
    }

    bool alternate_screen() const { return alternate_screen_; }
    bool cursor_visible() const { return cursor_visible_; }

private:
    // Static because libvterm takes a plain function pointer; the object comes back through user.
    // Returning 1 marks the property as handled.
    static int set_property(VTermProp property, VTermValue* value, void* user)
    {
        auto* self = static_cast<EmulatedTerminal*>(user);
        if (property == VTERM_PROP_ALTSCREEN) {
            self->alternate_screen_ = value->boolean != 0;
        } else if (property == VTERM_PROP_CURSORVISIBLE) {
            self->cursor_visible_ = value->boolean != 0;
        }
        return 1;
    }

    // libvterm keeps the pointer and not a copy, so the table must outlive every terminal, hence
    // static.
    static constexpr VTermScreenCallbacks callbacks {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = set_property,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };

    VTerm* terminal_ { nullptr };
    VTermScreen* screen_ { nullptr };
    bool alternate_screen_ { false };
    bool cursor_visible_ { true };
};

} // namespace vordel::testing
