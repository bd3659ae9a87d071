#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vordel::runtime {

// A byte string of the display's character set: a constant (the program's
// texts, the one shared empty text) or a temporary living in the string
// space. The service that consumes a temporary releases it; constants are
// never released.
class Text {
public:
    constexpr Text() = default; // the shared empty text
    static constexpr Text constant(std::string_view bytes)
    {
        return Text { bytes.data(), static_cast<std::uint16_t>(bytes.size()), no_slot };
    }
    static constexpr Text temporary(std::uint8_t slot, std::uint16_t length)
    {
        return Text { nullptr, length, static_cast<std::int8_t>(slot) };
    }

    constexpr bool is_temporary() const { return slot_ != no_slot; }
    std::uint8_t slot() const { return static_cast<std::uint8_t>(slot_); }
    constexpr std::uint16_t length() const { return length_; }
    std::span<const std::uint8_t> bytes() const;

private:
    static constexpr std::int8_t no_slot = -1;

    constexpr Text(const char* constant, std::uint16_t length, std::int8_t slot)
        : constant_ { constant }, length_ { length }, slot_ { slot }
    {
    }

    const char* constant_ { nullptr };
    std::uint16_t length_ { 0 };
    std::int8_t slot_ { no_slot };
};

inline constexpr Text empty_text {};
inline constexpr std::uint8_t max_temporaries = 20;

// The string space: where temporaries live. Start-up gives it its size.
// Returns false when that size cannot hold it.
bool string_space_setup(std::size_t capacity_bytes);
std::size_t string_space_capacity();
// A new temporary holding the bytes. Raises "String formula too complex"
// when 20 temporaries exist and "Out of string space" when no room is left.
Text make_temporary(std::span<const std::uint8_t> bytes);
// Releases a temporary; a constant is left alone.
void release(Text text);
// The raise releases the failing statement's temporaries: all that exist.
void release_all_temporaries();
std::uint8_t temporaries_in_use();

} // namespace vordel::runtime
