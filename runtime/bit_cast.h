#pragma once

#include <type_traits>

namespace vordel {

// The bits of one value read as another type of the same size, as
// std::bit_cast does; the compiler's own builtin, so that a standard library
// without std::bit_cast (the WebAssembly build's) gives the same constants.
template <class To, class From>
requires(sizeof(To) == sizeof(From)
    && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

} // namespace vordel
