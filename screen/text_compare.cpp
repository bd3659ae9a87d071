#include "screen/text_compare.h"

#include <algorithm>

namespace vordel::screen {

std::strong_ordering compare_text(runtime::Text a, runtime::Text b)
{
    const auto bytes_a = a.bytes();
    const auto bytes_b = b.bytes();
    const auto order = std::lexicographical_compare_three_way(
        bytes_a.begin(), bytes_a.end(), bytes_b.begin(), bytes_b.end());
    runtime::release(a);
    runtime::release(b);
    return order;
}

} // namespace vordel::screen
