#pragma once

#include <cstdint>

namespace vordel::app::call_site {

// The return offset of each call the picture program makes, in program
// order: an error report names the call by it.
inline constexpr std::uint16_t clear_text_screen = 0x0013;
inline constexpr std::uint16_t set_screen_mode = 0x0021;
inline constexpr std::uint16_t set_world_window = 0x0045;
inline constexpr std::uint16_t clear_graphics_screen = 0x0050;
inline constexpr std::uint16_t print_caption = 0x005C;
inline constexpr std::uint16_t store_first_point = 0x0071;
inline constexpr std::uint16_t compare_column_end = 0x0082;
inline constexpr std::uint16_t store_next_column = 0x0098;
inline constexpr std::uint16_t store_next_y = 0x00AA;
inline constexpr std::uint16_t compare_walk_end = 0x00BB;
inline constexpr std::uint16_t power_of_x = 0x00CD;
inline constexpr std::uint16_t power_of_y = 0x00DE;
inline constexpr std::uint16_t log_of_sum = 0x00E6;
inline constexpr std::uint16_t store_log_r2 = 0x00EF;
inline constexpr std::uint16_t atan_of_quotient = 0x0101;
inline constexpr std::uint16_t store_angle = 0x010A;
inline constexpr std::uint16_t plot_point = 0x011F;
inline constexpr std::uint16_t locate_prompt = 0x0133;
inline constexpr std::uint16_t print_prompt = 0x013F;
inline constexpr std::uint16_t poll_key = 0x0147;
inline constexpr std::uint16_t compare_key = 0x0152;
inline constexpr std::uint16_t end_program = 0x015C;

} // namespace vordel::app::call_site
