#pragma once

#include "runtime/errors.h"
#include "runtime/numeric/numeric_classify.h"

#include <array>
#include <cstdint>

namespace vordel::runtime {

// The extended constants, rounded to nearest.
inline constexpr long double ln2 = 0.693147180559945309417232121458176568L;
inline constexpr long double half_pi = 1.570796326794896619231321691639751442L;

// What a mathematical function does for one class of argument: compute,
// give a fixed value or the argument itself, or fail.
enum class Action : std::uint8_t { compute = 0, give_value = 1, give_argument = 2, fail = 3 };

struct Outcome {
    Action action { Action::compute };
    long double value { 0 };
    RunTimeError error { RunTimeError::none };
};

namespace outcome {
inline constexpr Outcome compute { Action::compute };
inline constexpr Outcome one { Action::give_value, 1.0L };
inline constexpr Outcome plus_zero { Action::give_value, 0.0L };
inline constexpr Outcome plus_half_pi { Action::give_value, half_pi };
inline constexpr Outcome minus_half_pi { Action::give_value, -half_pi };
inline constexpr Outcome argument { Action::give_argument };
inline constexpr Outcome illegal_function_call { Action::fail, 0, RunTimeError::illegal_function_call };
inline constexpr Outcome overflow { Action::fail, 0, RunTimeError::overflow };
} // namespace outcome

// The outcome of one class for a positive and for a negative argument.
struct SignedOutcome {
    Outcome positive {};
    Outcome negative {};

    const Outcome& for_sign(bool is_negative) const { return is_negative ? negative : positive; }
};

using ClassTable = std::array<SignedOutcome, arg_class_count>;

inline const Outcome& outcome_for(const ClassTable& table, Classified argument)
{
    return table[static_cast<std::size_t>(argument.kind)].for_sign(argument.negative);
}

// The value of an outcome other than compute, or its raise.
long double special_value(const Outcome& outcome, long double argument);

} // namespace vordel::runtime
