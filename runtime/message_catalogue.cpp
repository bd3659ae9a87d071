/*
 * Finds the run time's fixed texts by binary search in a constant table. message_text is the exact
 * lookup; message_of builds on it, turning plain error numbers into keys first and replacing a
 * miss with a general text.
 */
#include "runtime/message_catalogue.h"

#include <algorithm>
#include <array>

namespace vordel::runtime {

namespace {

struct CatalogueEntry {
    std::uint16_t key { 0 };
    std::string_view text;
};

// Takes an entry and a bare key, the argument order std::lower_bound uses.
constexpr bool key_before(const CatalogueEntry& entry, std::uint16_t key)
{
    return entry.key < key;
}

// Sorted by key.
constexpr std::array message_catalogue {
    CatalogueEntry { 0x1005, "Illegal function call" },
    CatalogueEntry { 0x1006, "Overflow" },
    CatalogueEntry { 0x1007, "Out of memory" },
    CatalogueEntry { 0x100B, "Division by zero" },
    CatalogueEntry { 0x100E, "Out of string space" },
    CatalogueEntry { 0x1010, "String formula too complex" },
    CatalogueEntry { 0x10FF, "Unprintable error" },
    CatalogueEntry { 0x8007, "Hit any key to return to system" },
    CatalogueEntry { 0x8008, " in " },
    CatalogueEntry { 0x800B, "module " },
    CatalogueEntry { 0x800C, " at address " },
    CatalogueEntry { 0x9000, "String space corrupt" },
    CatalogueEntry { 0x9007, "Out of stack space" },
    CatalogueEntry { 0x9800, "Requires DOS 2.10 or later" },
    CatalogueEntry { 0x9801, "Error during run-time initialization" },
    CatalogueEntry { 0x9802, "Out of memory" },
    CatalogueEntry { 0x9A00, "R6000\r\n- stack overflow\r\n" },
    CatalogueEntry { 0x9A02, "R6002\r\n- floating point not loaded\r\n" },
    CatalogueEntry { 0x9A03, "R6003\r\n- integer divide by 0\r\n" },
    CatalogueEntry { 0x9AFF, "\r\nrun-time error " },
};
// An entry added out of order would break the binary search, so it stops the build. Equal keys
// pass this check, and only the first of them would be found.
static_assert(std::is_sorted(message_catalogue.begin(), message_catalogue.end(),
    [](const CatalogueEntry& left, const CatalogueEntry& right) { return key_before(left, right.key); }));

constexpr std::uint16_t first_key = 0x100;

} // namespace

std::optional<std::string_view> message_text(std::uint16_t key)
{
    // The search stops at the first key not below the one wanted, so equality must still be
    // tested: 0x1008 lands on 0x100B and gives nothing.
    const auto* entry = std::lower_bound(message_catalogue.begin(), message_catalogue.end(), key, key_before);
    if (entry == message_catalogue.end() || entry->key != key) {
        return std::nullopt;
    }
    return entry->text;
}

std::string_view message_of(std::uint16_t number)
{
    // Error 11 becomes 0x100B, while 0x9000 is already a key and stays unchanged.
    const std::uint16_t key
        = number < first_key ? static_cast<std::uint16_t>(message_key::error_base + number) : number;
    // The fallback is dereferenced on every call, even when the key is found, so its entry must
    // stay in the table.
    return message_text(key).value_or(*message_text(message_key::unprintable_error));
}

} // namespace vordel::runtime
