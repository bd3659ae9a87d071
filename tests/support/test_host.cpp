/*
 * Scripted keys and input are handed out from the front of their queues, and what the program
 * asked for is logged in calls, so a test can check both the answers and their order.
 */
#include "support/test_host.h"

namespace vordel::platform {

std::optional<KeyCode> TestHost::next_key()
{
    if (keys.empty()) {
        return std::nullopt;
    }
    const KeyCode key = keys.front();
    keys.pop_front();
    return key;
}

void TestHost::discard_keys()
{
    // The count is taken before clearing: three waiting keys log "discard 3".
    calls.push_back("discard " + std::to_string(keys.size()));
    keys.clear();
}

std::optional<KeyCode> TestHost::wait_key()
{
    calls.emplace_back("wait_key");
    // Late keys join behind those already queued, and move only once. With both queues empty the
    // wait returns nothing instead of blocking.
    keys.insert(keys.end(), keys_later.begin(), keys_later.end());
    keys_later.clear();
    return next_key();
}

std::optional<std::uint8_t> TestHost::stream_read_byte()
{
    if (input.empty()) {
        return std::nullopt;
    }
    const std::uint8_t byte = input.front();
    input.pop_front();
    return byte;
}

void TestHost::pause_delay()
{
    calls.emplace_back("delay");
    keys.insert(keys.end(), keys_during_delay.begin(), keys_during_delay.end());
    keys_during_delay.clear();
}

void TestHost::process_exit(std::uint8_t status, std::string_view said_after_give_back)
{
    calls.push_back("exit " + std::to_string(status));
    said_at_exit = said_after_give_back;
    // Thrown last, so the log and the closing words are already recorded when a test catches it.
    throw Exit { status };
}

} // namespace vordel::platform
