/*
 * Reports a snapshot failure on standard error, at once or gathered until the process exits, and
 * returns the cause.
 */
#include "platform/snapshot_failure.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vordel::platform {

namespace {

std::string& unsaid()
{
    static std::string lines;
    return lines;
}

void say_unsaid()
{
    std::fputs(unsaid().c_str(), stderr);
}

} // namespace

SnapshotResult snapshot_not_written(const std::string& name, std::string why, SayFailure when)
{
    const std::string line = "vordel: snapshot " + name + " not written: " + why + "\n";
    if (when == SayFailure::now) {
        std::fputs(line.c_str(), stderr);
    } else {
        // Calling unsaid before atexit builds the string first, so it is destroyed only after
        // say_unsaid has run. The empty test registers the handler just once.
        if (unsaid().empty()) {
            std::atexit(say_unsaid);
        }
        unsaid() += line;
    }
    return SnapshotResult { .failure = std::move(why), .path = {} };
}

} // namespace vordel::platform
