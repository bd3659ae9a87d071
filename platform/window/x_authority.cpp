/*
 * Finds the cookie for an X server in the bytes of an authority file and builds the opening
 * message that carries it. The file is read whole into a string, its records are walked in order
 * until one fits, and the name and data found are copied out, so the result does not depend on the
 * file's bytes. Without an authorisation the message is still complete, with both lengths 0.
 */
#include "platform/window/x_authority.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vordel::platform {

namespace {

constexpr std::string_view magic_cookie = "MIT-MAGIC-COOKIE-1";

// Reads an authority file's records: each field is a 16-bit big-endian
// length (the family is the value itself) and that many bytes.
class Records {
public:
    // Only a view is kept, and the fields handed out point into the same bytes, which must outlive
    // them.
    explicit Records(std::string_view bytes) : bytes_ { bytes } { }

    std::optional<std::uint16_t> number()
    {
        if (bytes_.size() < 2) {
            return std::nullopt;
        }
        // The casts to unsigned char keep a byte above 127 from being widened as a negative
        // number. Bytes 1 and 0 give 256, the local family.
        const auto value = static_cast<std::uint16_t>(
            (static_cast<unsigned char>(bytes_[0]) << 8U) | static_cast<unsigned char>(bytes_[1]));
        bytes_.remove_prefix(2);
        return value;
    }
    std::optional<std::string_view> field()
    {
        const auto length = number();
        // On a short field the length is already consumed, so the reader cannot resume; the caller
        // gives up at the first gap.
        if (!length || bytes_.size() < *length) {
            return std::nullopt;
        }
        const std::string_view value = bytes_.substr(0, *length);
        bytes_.remove_prefix(*length);
        return value;
    }

private:
    std::string_view bytes_;
};

void append_little_endian(std::vector<std::uint8_t>& bytes, std::size_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

void append_padded(std::vector<std::uint8_t>& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    // The outer remainder leaves a multiple of four alone: 18 bytes gain 2, while 16 gain none
    // rather than 4.
    bytes.resize(bytes.size() + (4 - text.size() % 4) % 4, 0);
}

} // namespace

std::optional<XAuthorization> x_authorization(
    std::string_view authority_file, XAddressFamily family, std::string_view address, int display_number)
{
    const std::string display = std::to_string(display_number);
    Records records { authority_file };
    for (;;) {
        // All five parts are read before any is tested, so that a record that does not fit still
        // leaves the reader at the start of the next. Each full record takes at least 10 bytes, so
        // the loop ends, with nothing found, when the bytes run out or are cut short.
        const auto record_family = records.number();
        const auto record_address = records.field();
        const auto record_display = records.field();
        const auto name = records.field();
        const auto data = records.field();
        if (!record_family || !record_address || !record_display || !name || !data) {
            return std::nullopt;
        }
        const auto kind = static_cast<XAddressFamily>(*record_family);
        const bool address_matches
            = kind == XAddressFamily::wild || (kind == family && *record_address == address);
        // An empty display field stands for every display; otherwise the number is compared as
        // decimal text.
        const bool display_matches = record_display->empty() || *record_display == display;
        if (address_matches && display_matches && *name == magic_cookie) {
            return XAuthorization { std::string { *name }, std::string { *data } };
        }
    }
}

std::string x_authority_file()
{
    std::string path;
    if (const char* named = std::getenv("XAUTHORITY"); named != nullptr && *named != '\0') {
        path = named;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        path = std::string { home } + "/.Xauthority";
    } else {
        return {};
    }
    std::ifstream file { path, std::ios::binary };
    // A file that cannot be opened yields no characters, so the result is empty, as when neither
    // variable is set.
    return { std::istreambuf_iterator<char> { file }, std::istreambuf_iterator<char> {} };
}

std::vector<std::uint8_t> x_connection_setup(const std::optional<XAuthorization>& authorization)
{
    const std::string_view name
        = authorization ? std::string_view { authorization->name } : std::string_view {};
    const std::string_view data
        = authorization ? std::string_view { authorization->data } : std::string_view {};
    // The letter l announces little-endian numbers, which the lengths below must then follow; the
    // 0 is an unused byte.
    std::vector<std::uint8_t> bytes { 'l', 0 };
    append_little_endian(bytes, 11); // the protocol's major version
    append_little_endian(bytes, 0); // and its minor one
    append_little_endian(bytes, name.size());
    append_little_endian(bytes, data.size());
    // Two unused bytes complete the 12-byte header. An 18-byte name and 16 bytes of data then make
    // 12 + 20 + 16 = 48 bytes.
    bytes.resize(bytes.size() + 2, 0);
    append_padded(bytes, name);
    append_padded(bytes, data);
    return bytes;
}

} // namespace vordel::platform
