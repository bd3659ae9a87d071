/*
 * Checks two steps of opening an X connection: picking a cookie out of the bytes of an authority
 * file, and packing it into the setup request. The first test joins records made by
 * authority_record into small files held in strings and searches them with x_authorization. The
 * second compares the output of x_connection_setup byte for byte.
 */
#include "platform/window/authority_record.h"
#include "platform/window/x_authority.h"

#include <gtest/gtest.h>

namespace vordel::platform {
namespace {

// Address families as the authority format numbers them; a record of the wild family fits any
// address.
constexpr std::uint16_t local = 256;
constexpr std::uint16_t internet = 0;
constexpr std::uint16_t wild = 65535;
constexpr std::string_view cookie = "MIT-MAGIC-COOKIE-1";

// Order in the file decides among records that fit, so any_display wins when it stands before
// this_one, though its display is empty. Records for another host, display or kind are passed over
// and the search goes on. A record missing its last byte gives no match, not a shorter cookie.
TEST(XAuthority, TheFirstCookieForTheServersAddressAndDisplayIsShown)
{
    const std::string other_host = authority_record(local, "elsewhere", "0", cookie, "other host");
    const std::string other_display = authority_record(local, "here", "1", cookie, "other display");
    const std::string this_one = authority_record(local, "here", "0", cookie, "this one");
    const std::string any_display = authority_record(local, "here", "", cookie, "any display");
    const std::string any_address = authority_record(wild, "", "0", cookie, "any address");
    const std::string by_internet
        = authority_record(internet, "\xC0\x00\x02\x07", "0", cookie, "by internet");
    const std::string other_kind = authority_record(local, "here", "0", "XDM-AUTHORIZATION-1", "other kind");
    struct Case {
        const char* what;
        std::string file;
        XAddressFamily family;
        std::string_view address;
        std::optional<std::string> shown;
    } const cases[] = {
        { "the one record that fits", other_host + other_display + this_one, XAddressFamily::local, "here",
            "this one" },
        { "the first that fits", any_display + this_one, XAddressFamily::local, "here", "any display" },
        { "any address", other_host + any_address, XAddressFamily::local, "here", "any address" },
        { "an internet address", this_one + by_internet, XAddressFamily::internet, "\xC0\x00\x02\x07",
            "by internet" },
        { "the same bytes of another family", by_internet, XAddressFamily::local, "\xC0\x00\x02\x07",
            std::nullopt },
        { "only cookies", other_kind + any_display, XAddressFamily::local, "here", "any display" },
        { "none fits", other_host + other_display, XAddressFamily::local, "here", std::nullopt },
        { "no file", "", XAddressFamily::local, "here", std::nullopt },
        { "a record cut short", this_one.substr(0, this_one.size() - 1), XAddressFamily::local, "here",
            std::nullopt },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // The display goes in as the number 0, while the records hold it as text.
        const auto shown = x_authorization(one.file, one.family, one.address, 0);
        ASSERT_EQ(shown.has_value(), one.shown.has_value());
        if (shown) {
            EXPECT_EQ(shown->name, cookie);
            EXPECT_EQ(shown->data, *one.shown);
        }
    }
}

TEST(XAuthority, TheSetupRequestCarriesTheAuthorisationPaddedToFourBytes)
{
    // Without an authorisation the request is the 12-byte head alone: 'l' for little-endian,
    // protocol 11.0, and both lengths zero.
    const std::vector<std::uint8_t> bare { 'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(x_connection_setup(std::nullopt), bare);

    const std::vector<std::uint8_t> setup
        = x_connection_setup(XAuthorization { std::string { cookie }, std::string(16, '\x01') });
    // The head carries the unpadded lengths, 18 for the name and 16 for the data. Two zero bytes
    // bring the name to 20, the data needs none, and the whole comes to 12 + 20 + 16 = 48 bytes.
    std::vector<std::uint8_t> expected { 'l', 0, 11, 0, 0, 0, 18, 0, 16, 0, 0, 0 };
    const std::string padded_cookie = std::string { cookie } + std::string(2, '\0') + std::string(16, '\x01');
    expected.insert(expected.end(), padded_cookie.begin(), padded_cookie.end());
    EXPECT_EQ(setup, expected);
}

} // namespace
} // namespace vordel::platform
