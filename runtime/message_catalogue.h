#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vordel::runtime {

// Keys of the run time's one catalogue of texts; the high byte is the class.
namespace message_key {
inline constexpr std::uint16_t error_base = 0x1000; // + error number
inline constexpr std::uint16_t unprintable_error = 0x10FF;
inline constexpr std::uint16_t hit_any_key = 0x8007;
inline constexpr std::uint16_t in = 0x8008;
inline constexpr std::uint16_t module = 0x800B;
inline constexpr std::uint16_t at_address = 0x800C;
inline constexpr std::uint16_t fatal_base = 0x9A00; // + fatal code
inline constexpr std::uint16_t fatal_heading = 0x9AFF;
} // namespace message_key

// The catalogue text of a key; empty when the catalogue has no such entry.
std::optional<std::string_view> message_text(std::uint16_t key);

// The text of a number: a number below 256 is an error number, any other is
// a key. A number without an entry has the text "Unprintable error".
std::string_view message_of(std::uint16_t number);

} // namespace vordel::runtime
