#pragma once

#include "platform/video_memory.h"

#include <cstdint>
#include <string_view>

namespace vordel::platform {

class DisplayDevice;

// The display adapter as the services drive it: its video memory, its
// cursor, and what its device has still to show. This is the screen the user
// sees; every host only shows this one record, so what the graphics services
// draw and what the console output writes over it (an error report) land in
// the same memory, as on the PC. The record drives its device; the device
// sees only the video memory.
struct Display : VideoMemory {
    bool colour_graphics { true };
    std::uint8_t cursor_row { 1 }; // from 1
    std::uint8_t cursor_column { 1 };
    std::uint8_t page { 0 };
    CursorShape cursor_shape {};
    bool changed { false }; // something changed since the device last showed it
    std::uint16_t presents_since_refresh { 0 };
    DisplayDevice* device { nullptr }; // what shows this record, handed over by install_host
};

// The one display of the process, shaped by install_host after what its
// device finds.
Display& display();
// A fresh display record as a device finds it, shown by that device.
void display_attach(DisplayDevice& device);

// The display layer's operations. Rows and columns count from 1.
DisplayInfo display_query();
void display_take_over();
void display_set_mode(std::uint8_t display_mode);
void display_set_palette(const Palette& palette);
// Asking the host for a frame on every pixel would cost more than the
// pixel; every so many writes is often enough for a 60 Hz host.
inline constexpr std::uint16_t presents_per_refresh = 256;

// The device shows the changes now, if it can.
void display_refresh_now(Display& shown);
// The video memory changed: the device shows it at its own pace, never a
// redraw per call. Inline, as every plotted pixel calls it.
inline void display_present(Display& shown)
{
    shown.changed = true;
    if (++shown.presents_since_refresh >= presents_per_refresh) [[unlikely]] {
        display_refresh_now(shown);
    }
}
void display_present();
// The device shows the video memory completely if it changed since it last did.
void display_complete();
// A paced drawing shows what it has drawn so far: the device shows the
// changes if its next frame is due.
void display_refresh_due();
// How often the device shows a new frame at most.
std::uint64_t display_frame_interval_ns();
void display_write_char(std::uint8_t code, std::uint8_t colour, int row, int column);
void display_scroll_up(int first_row, int last_row, int width_columns, std::uint8_t fill);
void display_set_cursor(int row, int column, std::uint8_t page, CursorShape shape);
// The report just shown on the screen, to be said again after the end where
// the screen goes with the display's give-back.
void display_keep_after_end(std::string_view report);

} // namespace vordel::platform
