#include "screen/text_compare.h"

#include <algorithm>

namespace vordel::screen {

std::strong_ordering compare_text(runtime::Text a, runtime::Text b)
{
    const auto bytes_a = a.bytes();
    const auto bytes_b = b.bytes();
    // Byte by byte; a text that is the start of the other is the smaller.
    const auto [at_a, at_b] = std::mismatch(bytes_a.begin(), bytes_a.end(), bytes_b.begin(), bytes_b.end());
    const std::strong_ordering order = at_a != bytes_a.end() && at_b != bytes_b.end()
        ? *at_a <=> *at_b
        : bytes_a.size() <=> bytes_b.size();
    runtime::release(a);
    runtime::release(b);
    return order;
}

} // namespace vordel::screen
