#pragma once

// The recent results of one of the software unit's functions, for an
// argument asked for again: the walk takes the logarithm of one x, and
// 2^f - 1 of its one fraction, at every point of a column, between the
// other points' own. A result comes back with the conditions that its
// computation raised, raised again, so that nothing tells it from a fresh
// one.

#include "runtime/numeric/soft_extended.h"

#include <cstdint>

namespace vordel::runtime::numeric_unit {

template <soft::Extended (*function)(soft::Extended, soft::Status&)>
class RecentResults {
public:
    soft::Extended of(soft::Extended argument, soft::Status& status)
    {
        if (kept_.filled && kept_.argument == argument) {
            return replayed(kept_, status);
        }
        // Asked for again: kept from now on, safe from the arguments that
        // come between its askings.
        if (latest_.filled && latest_.argument == argument) {
            kept_ = latest_;
            return replayed(kept_, status);
        }
        soft::Status raised;
        latest_ = { argument, function(argument, raised), raised.flags, true };
        return replayed(latest_, status);
    }

private:
    struct Entry {
        soft::Extended argument {};
        soft::Extended result {};
        std::uint16_t raised { 0 };
        bool filled { false };
    };

    static soft::Extended replayed(const Entry& entry, soft::Status& status)
    {
        status.raise(entry.raised);
        return entry.result;
    }

    // The last result asked for twice, and the last one computed.
    Entry kept_ {};
    Entry latest_ {};
};

} // namespace vordel::runtime::numeric_unit
