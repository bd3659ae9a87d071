#pragma once

#include <cstddef>
#include <cstdint>

// What the page's script does for the browser host: the JavaScript side of
// the seam, linked in from web/page_library.js. The waits suspend the
// program and give the browser its turn until their promise resolves, so a
// wait costs no processor time.
extern "C" {
// The screen as RGB, three bytes a pixel, row after row.
void vordel_page_show_frame(const std::uint8_t* rgb, std::uint32_t width_px, std::uint32_t height_px);
// The text screen's characters as UTF-8, a line a row, for what reads the
// page aloud; empty in a graphics mode, where the screen is pixels alone.
void vordel_page_show_text(const char* utf8, std::size_t size);
// The oldest key press waiting: its KeyboardEvent.code, NUL-terminated, in
// `code` (which holds `code_size` bytes), and its modifier bits
// (page_modifier_bits) as the result; -1 when none is waiting.
int vordel_page_take_key(char* code, std::size_t code_size);
void vordel_page_discard_keys();
// Waits until a key press arrives, or at most `timeout_ms` (none when
// negative).
void vordel_page_wait_key(int timeout_ms);
void vordel_page_sleep(int delay_ms);
// A paced drawing's wait: until a key press arrives, the page's finish
// button is pressed, or at most `timeout_ms`; 1 when the button asked for
// the rest of the drawing at once. The page draws its canvas meanwhile and
// offers the button while the waits go on.
int vordel_page_idle(int timeout_ms);
// The paced drawing is over (done, or finished early): the page takes its
// finish button away.
void vordel_page_pace_ended();
// Whether the canvas has drawn the frame handed last: a frame handed
// before it has would never be seen.
int vordel_page_frame_drawn();
// A setting of the page's address that cannot be taken, said as UTF-8 on
// the page's status line with what is taken instead.
void vordel_page_say_setting(const char* utf8, std::size_t size);
// Text for the browser's console, as UTF-8: standard output, and what the
// console writes before the canvas shows the screen.
void vordel_page_write(const std::uint8_t* bytes, std::size_t size);
// The canvas, as the screen's last frame left it, downloaded as a PNG
// named by the UTF-8 `name`.
void vordel_page_save_picture(const char* name, std::size_t size);
// The program ended with this status: the page shows the end.
void vordel_page_end(int status);
}

namespace vordel::platform {

// The modifier bits of a key press as the page sends them.
enum class PageModifier : std::uint8_t { shift = 1, ctrl = 2, alt = 4, caps_lock = 8, num_lock = 16 };

constexpr bool page_modifier_held(int bits, PageModifier which)
{
    return (bits & static_cast<int>(which)) != 0;
}

} // namespace vordel::platform
