#pragma once

// The mathematical functions' bodies, included by whoever calls them: they
// run in every plotted point, and a working real passed to a function out of line goes
// through memory, so they are inline too. Their special cases stay out of
// line, in special_value.

#include "runtime/numeric/numeric.h"
#include "runtime/numeric/numeric_functions.h"

#include <optional>

namespace vordel::runtime {

namespace numeric_detail {

using numeric_unit::FunctionWork;
using numeric_unit::Real;

// By the argument's class (finite, zero, NaN, infinite), each for a positive
// and a negative argument.
inline constexpr ClassTable log_cases { {
    { outcome::compute, outcome::illegal_function_call },
    { outcome::illegal_function_call, outcome::illegal_function_call },
    { outcome::illegal_function_call, outcome::illegal_function_call },
    { outcome::overflow, outcome::illegal_function_call },
} };

inline constexpr ClassTable atan_cases { {
    { outcome::compute, outcome::compute },
    { outcome::argument, outcome::argument },
    { outcome::illegal_function_call, outcome::illegal_function_call },
    { outcome::plus_half_pi, outcome::minus_half_pi },
} };

// The outcome of one pair of classes, by [base negative][exponent negative].
struct PowerCase {
    std::array<std::array<Outcome, 2>, 2> by_signs {};
};

constexpr PowerCase for_any_signs(const Outcome& both)
{
    return { { { { { both, both } }, { { both, both } } } } };
}

constexpr PowerCase by_exponent_sign(const Outcome& positive, const Outcome& negative)
{
    return { { { { { positive, negative } }, { { positive, negative } } } } };
}

// A negative base fails; a positive one goes by the exponent's sign.
constexpr PowerCase positive_base_by_exponent_sign(const Outcome& positive, const Outcome& negative)
{
    constexpr Outcome fails = outcome::illegal_function_call;
    return { { { { { positive, negative } }, { { fails, fails } } } } };
}

// Rows by the base's class, columns by the exponent's: finite, zero, NaN,
// infinite. Whether the base is above or below 1 does not matter for an
// infinite exponent. Two NaNs meet in an addition, an invalid operation.
// clang-format off
inline constexpr std::array<std::array<PowerCase, arg_class_count>, arg_class_count> power_cases { {
    { { for_any_signs(outcome::compute),
        for_any_signs(outcome::one),
        for_any_signs(outcome::illegal_function_call),
        positive_base_by_exponent_sign(outcome::overflow, outcome::plus_zero) } },
    { { by_exponent_sign(outcome::plus_zero, outcome::illegal_function_call),
        for_any_signs(outcome::one),
        for_any_signs(outcome::illegal_function_call),
        by_exponent_sign(outcome::plus_zero, outcome::illegal_function_call) } },
    { { for_any_signs(outcome::illegal_function_call),
        for_any_signs(outcome::illegal_function_call),
        for_any_signs(outcome::overflow),
        for_any_signs(outcome::illegal_function_call) } },
    { { positive_base_by_exponent_sign(outcome::overflow, outcome::plus_zero),
        for_any_signs(outcome::illegal_function_call),
        for_any_signs(outcome::illegal_function_call),
        positive_base_by_exponent_sign(outcome::overflow, outcome::plus_zero) } },
} };
// clang-format on

// Whether an exponent that may go with a negative base is odd: it must be
// an integer below 2^64 in magnitude, with no significand bit below the
// units position.
inline std::optional<bool> integer_is_odd(Real exponent)
{
    const ExtendedFields fields = numeric_unit::fields(exponent);
    const int unbiased = fields.biased_exponent() - ExtendedFields::exponent_bias;
    if (unbiased < 0 || unbiased > 63) {
        return std::nullopt;
    }
    const int units_position = 63 - unbiased;
    const std::uint64_t fraction_bits = (std::uint64_t { 1 } << units_position) - 1;
    if ((fields.significand & fraction_bits) != 0) {
        return std::nullopt;
    }
    return ((fields.significand >> units_position) & 1U) != 0;
}

// Beyond this |exponent * log2(base)| the result is out of reach of any
// scaling: an overflow, or for a negative one simply +0.
inline constexpr double power_log_limit = 32767.5;

// arctan a for a finite a >= 0: beyond 1, pi/2 - arctan(1 / a), the
// primitive's working result subtracted from the constant in working reals.
[[gnu::always_inline]] inline Real arctangent_of_magnitude(Real a)
{
    using namespace numeric_unit;
    return greater(a, one) ? minus(half_pi, arctangent_of_inverse(a)) : arctangent(a);
}

// Inline at every optimisation level: its operands would otherwise go
// through memory on every call.
[[gnu::always_inline]] inline Real power_of_finite(Real base, Real exponent, bool base_negative)
{
    using namespace numeric_unit;
    bool odd = false;
    if (base_negative) {
        const std::optional<bool> odd_integer = integer_is_odd(exponent);
        if (!odd_integer) {
            raise_run_time_error(RunTimeError::illegal_function_call);
        }
        odd = *odd_integer;
    }
    const Real zero {};
    FunctionWork work;
    const Real t = times(exponent, log2(magnitude(base)));
    // Within the limit t is finite, all that its check would look for.
    if (!less(magnitude(t), load(power_log_limit))) [[unlikely]] {
        work.checked(t);
        if (less(t, zero)) {
            return work.finish(zero);
        }
        raise_run_time_error(RunTimeError::overflow);
    }
    const Real r = work.checked(power_of_two(t));
    return work.finish(odd ? negated(r) : r);
}

} // namespace numeric_detail

inline WorkingReal real_power(WorkingReal base, WorkingReal exponent)
{
    const Classified base_class = classify(base.real());
    const Classified exponent_class = classify(exponent.real());
    const numeric_detail::PowerCase& cell = numeric_detail::power_cases[static_cast<std::size_t>(
        base_class.kind)][static_cast<std::size_t>(exponent_class.kind)];
    const Outcome& outcome = cell.by_signs[base_class.negative ? 1U : 0U][exponent_class.negative ? 1U : 0U];
    if (outcome.action != Action::compute) {
        return WorkingReal { special_value(outcome, base.real()) };
    }
    return WorkingReal { numeric_detail::power_of_finite(base.real(), exponent.real(), base_class.negative) };
}

inline WorkingReal real_log(WorkingReal x)
{
    using namespace numeric_unit;
    const Outcome& outcome = outcome_for(numeric_detail::log_cases, classify(x.real()));
    if (outcome.action != Action::compute) {
        return WorkingReal { special_value(outcome, x.real()) };
    }
    FunctionWork work;
    return WorkingReal { work.finish(work.checked(times(ln2, log2(x.real())))) };
}

inline WorkingReal real_atan(WorkingReal x)
{
    using namespace numeric_unit;
    const Classified argument = classify(x.real());
    const Outcome& outcome = outcome_for(numeric_detail::atan_cases, argument);
    if (outcome.action != Action::compute) {
        return WorkingReal { special_value(outcome, x.real()) };
    }
    FunctionWork work;
    const Real angle = numeric_detail::arctangent_of_magnitude(magnitude(x.real()));
    return WorkingReal { work.finish(work.checked(argument.negative ? negated(angle) : angle)) };
}

} // namespace vordel::runtime
