#pragma once

#include "runtime/numeric/numeric_settings.h"

#include <cmath>
#include <cstdint>
#include <immintrin.h>

namespace vordel::runtime::numeric_unit {

// GCC honours no FENV_ACCESS and moves x87 arithmetic across a read of the
// status word. Passing a value through this empty asm pins it to the stack
// top at this point, so the work that made it is done before the next
// volatile asm (a flag read) and not begun before the previous one.
inline long double pinned(long double value)
{
    asm volatile("" : "+t"(value));
    return value;
}

inline void load_control_word(std::uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

inline std::uint16_t control_word()
{
    std::uint16_t word { 0 };
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// The x87 sticky flags. Enough after the four operations and the stores,
// which are x87 instructions.
inline std::uint16_t x87_flags()
{
    std::uint16_t status { 0 };
    asm volatile("fnstsw %0" : "=a"(status));
    return static_cast<std::uint16_t>(status & condition::all);
}

// fnclex alone: feclearexcept rewrites the whole x87 environment.
inline void clear_x87_flags()
{
    asm volatile("fnclex");
}

inline std::uint32_t sse_register()
{
    return _mm_getcsr();
}
inline void set_sse_register(std::uint32_t value)
{
    _mm_setcsr(value);
}

// Ends the program for the trapped conditions in flags; with none of them,
// a NaN that came in as an operand, which is an invalid operation too.
[[noreturn]] void raise_fault(std::uint16_t flags);

// The result of one of the four operations or a conversion, once the
// trapped conditions it raised have been looked for.
inline long double checked(long double result)
{
    result = pinned(result);
    const std::uint16_t flags = x87_flags() & fixed_settings.trapped;
    if (flags != 0 || std::isnan(result)) {
        raise_fault(flags);
    }
    return result;
}

// Watches a mathematical function's work under function_settings. The
// x87 trapped flags are clear on entry (each one raises at once), but the
// SSE flags may hold conditions of unrelated work, so only those arising
// after the start count.
class FunctionWork {
public:
    FunctionWork() = default;

    long double checked(long double result) const
    {
        result = pinned(result);
        const auto sse_new = static_cast<std::uint16_t>(sse_register() & ~sse_before_ & sse_flag_bits);
        const std::uint16_t flags = (x87_flags() | sse_new) & function_settings.trapped;
        if (flags != 0) {
            raise_fault(flags);
        }
        return result;
    }

    // A normal return: the caller's next operation must not see an
    // intermediate overflow. fnclex costs about as much as a logarithm, so the
    // x87 flags are cleared only when a condition the caller traps arose
    // inside; the inexact, underflow and denormal flags are tested by no one.
    long double finish(long double result) const
    {
        result = pinned(result);
        if ((x87_flags() & fixed_settings.trapped) != 0) {
            clear_x87_flags();
        }
        if (sse_register() != sse_before_) {
            set_sse_register(sse_before_);
        }
        return result;
    }

private:
    std::uint32_t sse_before_ { sse_register() };
};

} // namespace vordel::runtime::numeric_unit
