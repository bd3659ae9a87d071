#pragma once

#include "runtime/errors.h"
#include "runtime/numeric/numeric_classify.h"

#include <array>
#include <cstdint>

namespace vordel::runtime {

// What a mathematical function does for one class of argument: compute,
// give a fixed value or the argument itself, or fail.
enum class Action : std::uint8_t { compute = 0, give_value = 1, give_argument = 2, fail = 3 };

struct Outcome {
    Action action { Action::compute };
    numeric_unit::Real value {}; // +0 unless given
    RunTimeError error { RunTimeError::none };
};

namespace outcome {
inline constexpr Outcome compute { Action::compute };
inline constexpr Outcome one { Action::give_value, numeric_unit::one };
inline constexpr Outcome plus_zero { Action::give_value, {} };
inline constexpr Outcome plus_half_pi { Action::give_value, numeric_unit::half_pi };
inline constexpr Outcome minus_half_pi { Action::give_value, numeric_unit::negated(numeric_unit::half_pi) };
inline constexpr Outcome argument { Action::give_argument };
inline constexpr Outcome illegal_function_call { Action::fail, {}, RunTimeError::illegal_function_call };
inline constexpr Outcome overflow { Action::fail, {}, RunTimeError::overflow };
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
numeric_unit::Real special_value(const Outcome& outcome, numeric_unit::Real argument);

} // namespace vordel::runtime
