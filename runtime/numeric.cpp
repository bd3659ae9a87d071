#include "runtime/numeric.h"

#include <cfenv>
#include <cmath>

namespace vordel::runtime {

namespace {

constexpr long double ln2 = 0.693147180559945309417232121458176568L;
constexpr long double half_pi = 1.570796326794896619231321691639751442L;

} // namespace

WorkingReal operator+(WorkingReal a, WorkingReal b) { return WorkingReal { a.value() + b.value() }; }
WorkingReal operator-(WorkingReal a, WorkingReal b) { return WorkingReal { a.value() - b.value() }; }
WorkingReal operator*(WorkingReal a, WorkingReal b) { return WorkingReal { a.value() * b.value() }; }
WorkingReal operator/(WorkingReal a, WorkingReal b) { return WorkingReal { a.value() / b.value() }; }

StoredReal store_single(WorkingReal v) { return static_cast<float>(v.value()); }

double store_double(WorkingReal v) { return static_cast<double>(v.value()); }

RealOrder real_compare(WorkingReal a, WorkingReal b)
{
    if (std::isless(a.value(), b.value())) {
        return RealOrder::less;
    }
    if (std::isgreater(a.value(), b.value())) {
        return RealOrder::greater;
    }
    return std::isunordered(a.value(), b.value()) ? RealOrder::unordered : RealOrder::equal;
}

WorkingReal real_power(WorkingReal base, WorkingReal exponent)
{
    const long double t = exponent.value() * std::log2(std::fabs(base.value()));
    const long double n = std::nearbyint(t);
    const long double f = t - n;
    long double r = 1.0L + std::expm1(std::fabs(f) * ln2);
    if (f < 0) {
        r = 1.0L / r;
    }
    return WorkingReal { std::ldexp(r, static_cast<int>(n)) };
}

WorkingReal real_log(WorkingReal x) { return WorkingReal { ln2 * std::log2(x.value()) }; }

WorkingReal real_atan(WorkingReal x)
{
    const long double a = std::fabs(x.value());
    const long double result = a <= 1.0L ? std::atan2(a, 1.0L) : half_pi - std::atan2(1.0L, a);
    return WorkingReal { std::copysign(result, x.value()) };
}

std::int32_t real_to_int32(WorkingReal v) { return static_cast<std::int32_t>(std::lrint(v.value())); }

bool start_numeric_unit() { return true; }

void establish_numeric_settings() { std::feclearexcept(FE_ALL_EXCEPT); }

void stop_numeric_unit() {}

} // namespace vordel::runtime
