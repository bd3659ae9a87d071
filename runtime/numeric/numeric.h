#pragma once

#include "runtime/numeric/working_unit.h"

#include <cstdint>
#include <limits>

namespace vordel::runtime {

// A stored real: every real variable and constant of the program.
using StoredReal = float;
static_assert(std::numeric_limits<StoredReal>::is_iec559 && sizeof(StoredReal) == 4);

// A working real: the x87 extended format in which expressions are
// evaluated, by the processor's unit or the software one. Loading a stored
// real or a double is exact; each operation rounds once, to nearest with
// ties to even, and a trapped condition raises its run-time error at the
// failing operation.
class WorkingReal {
public:
    using Real = numeric_unit::Real;

    constexpr WorkingReal() = default;
    WorkingReal(float value) : real_ { numeric_unit::load(value) } { }
    WorkingReal(double value) : real_ { numeric_unit::load(value) } { }
    constexpr explicit WorkingReal(Real real) : real_ { real } { }

    constexpr Real real() const { return real_; }
    // The same value as the host's long double, which holds every working
    // real exactly (for tests and reports); from_host the other way.
    long double value() const { return numeric_unit::to_host(real_); }
    static WorkingReal from_host(long double value) { return WorkingReal { numeric_unit::from_host(value) }; }

private:
    Real real_ {};
};

WorkingReal operator+(WorkingReal a, WorkingReal b);
WorkingReal operator-(WorkingReal a, WorkingReal b);
WorkingReal operator*(WorkingReal a, WorkingReal b);
WorkingReal operator/(WorkingReal a, WorkingReal b);

enum class RealOrder : std::uint8_t { less = 0, equal = 1, greater = 2, unordered = 3 };

// Rounds to binary32; a finite value beyond its range raises error 6.
StoredReal store_single(WorkingReal v);
// Rounds to binary64 by the same rules.
double store_double(WorkingReal v);
// Exact and quiet: a NaN gives unordered and raises nothing.
RealOrder real_compare(WorkingReal a, WorkingReal b);
inline WorkingReal real_power(WorkingReal base, WorkingReal exponent);
inline WorkingReal real_log(WorkingReal x);
inline WorkingReal real_atan(WorkingReal x);
// Rounds to nearest, ties to even; outside the 32-bit range raises error 6.
std::int32_t real_to_int32(WorkingReal v);

} // namespace vordel::runtime

namespace vordel::runtime {

// The numeric unit: started by start-up, reset before the program is
// entered and by every raise (settings afresh, sticky flags cleared), and
// stopped at the end. start_numeric_unit returns false when the unit
// cannot be set to its fixed settings.
bool start_numeric_unit();
void establish_numeric_settings();
void stop_numeric_unit();

} // namespace vordel::runtime
