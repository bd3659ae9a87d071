#pragma once

#include <cstdint>

namespace vordel::runtime {

// The exception conditions of the numeric unit. Each has the same bit in
// the control word's mask field and in the status word's sticky flags.
namespace condition {
inline constexpr std::uint16_t invalid = 0x01;
inline constexpr std::uint16_t denormal = 0x02;
inline constexpr std::uint16_t zero_divide = 0x04;
inline constexpr std::uint16_t overflow = 0x08;
inline constexpr std::uint16_t underflow = 0x10;
inline constexpr std::uint16_t inexact = 0x20;
inline constexpr std::uint16_t all = 0x3F;
} // namespace condition

enum class Precision : std::uint16_t { single = 0, double_ = 2, extended = 3 };
enum class Rounding : std::uint16_t { nearest_even = 0, down = 1, up = 2, toward_zero = 3 };
enum class Infinities : std::uint16_t { projective = 0, affine = 1 };

// How the numeric unit computes and which conditions end the program.
struct NumericSettings {
    Precision precision { Precision::extended };
    Rounding rounding { Rounding::nearest_even };
    Infinities infinities { Infinities::affine };
    std::uint16_t trapped { condition::invalid | condition::zero_divide | condition::overflow };

    // The x87 control word of these settings: a trapped condition is one
    // whose mask bit is clear.
    constexpr std::uint16_t control_word() const
    {
        return static_cast<std::uint16_t>(static_cast<std::uint16_t>(infinities) << 12U
            | static_cast<std::uint16_t>(rounding) << 10U | static_cast<std::uint16_t>(precision) << 8U
            | (condition::all & ~trapped));
    }

    // The control word actually loaded: every condition masked. A processor
    // trap would arrive only at the next waiting x87 instruction and would
    // miss the conditions glibc signals through the SSE unit, so a trapped
    // condition is found by testing the sticky flags after the work instead.
    constexpr std::uint16_t hardware_control_word() const
    {
        return static_cast<std::uint16_t>(control_word() | condition::all);
    }
};

// The one setting of the unit: established at start, before the program is
// entered and at every raise.
inline constexpr NumericSettings fixed_settings {};
static_assert(fixed_settings.control_word() == 0x1332);

// While a mathematical function computes, an intermediate overflow simply
// gives an infinity; only invalid and zero-divide still end the program.
inline constexpr NumericSettings function_settings { .trapped = condition::invalid | condition::zero_divide };

// The control word bits that must keep what was loaded. Bit 6 always reads
// 1; the infinity control (bit 12) is loaded but not checked, because the
// unit's arithmetic has been affine whatever it says since the 80387, and
// some units (an emulated one under a memory checker, say) do not keep it.
inline constexpr std::uint16_t control_word_defined_bits = 0x0F3F;

// The SSE unit's control and status register: all conditions masked, round
// to nearest, denormals kept. The working reals never use that unit, but
// the rest of the program's float and double work does, and must not run
// in whatever mode the process was found in.
inline constexpr std::uint32_t sse_control = 0x1F80;
inline constexpr std::uint32_t sse_flag_bits = 0x3F;

} // namespace vordel::runtime
