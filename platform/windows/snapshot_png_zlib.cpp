// The snapshot's PNG on Windows, where no libpng is to be had: written with
// zlib and the format's own chunks (IHDR, PLTE, IDAT, IEND), compressed as
// the Linux build's libpng compresses it (rows unfiltered, the fastest
// level, IDAT chunks of 8 KB, the stream's header naming the smallest
// window that holds the image), so that both write the same bytes.
#include "platform/snapshot_image.h"
#include "platform/snapshot_png.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <zlib.h>

namespace vordel::platform {

namespace {

constexpr std::array<std::uint8_t, 8> png_signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
constexpr std::uint8_t colour_type_palette = 3;
constexpr std::uint8_t filter_none = 0;
// The screen's few colours pack small at the fastest level too.
constexpr int compression_level = 1;
constexpr std::size_t idat_size = 8192;

void append_u32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void append_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data)
{
    append_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    append_u32(out, static_cast<std::uint32_t>(crc));
}

// The bytes of the rows as the file holds them: each row after its filter
// byte.
std::size_t filtered_size(const IndexedImage& image)
{
    return (image.stride + 1) * static_cast<std::size_t>(image.height_px);
}

// A zlib stream's header claims a window of 2^(8 + CINFO) bytes; a smaller
// image needs only the smallest window at least its size. The compressed
// data is the same, its header says less: the reader allocates less.
void narrow_window_claim(std::vector<std::uint8_t>& stream, std::size_t data_size)
{
    constexpr std::size_t largest_narrowed = 16384;
    if (stream.size() < 2 || data_size > largest_narrowed) {
        return;
    }
    unsigned window_code = stream[0] >> 4U;
    std::size_t half_window = std::size_t { 1 } << (window_code + 7);
    if (data_size > half_window) {
        return;
    }
    do {
        half_window >>= 1U;
        --window_code;
    } while (window_code > 0 && data_size <= half_window);
    stream[0] = static_cast<std::uint8_t>((stream[0] & 0x0FU) | (window_code << 4U));
    // The check bits make the header a multiple of 31.
    stream[1] = static_cast<std::uint8_t>(stream[1] & 0xE0U);
    stream[1] = static_cast<std::uint8_t>(stream[1] + 0x1F - ((stream[0] << 8U) + stream[1]) % 0x1F);
}

std::optional<std::vector<std::uint8_t>> compressed_rows(const IndexedImage& image)
{
    z_stream stream {};
    if (deflateInit(&stream, compression_level) != Z_OK) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(filtered_size(image))));
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    std::vector<std::uint8_t> row(image.stride + 1, filter_none);
    bool failed = false;
    // Row by row, as a PNG writer hands them over.
    for (int y = 0; y < image.height_px && !failed; ++y) {
        std::copy(image.row(y), image.row(y) + image.stride, row.begin() + 1);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        failed = deflate(&stream, Z_NO_FLUSH) != Z_OK || stream.avail_in != 0;
    }
    failed = failed || deflate(&stream, Z_FINISH) != Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (failed) {
        return std::nullopt;
    }
    narrow_window_claim(out, filtered_size(image));
    return out;
}

} // namespace

std::optional<std::vector<std::uint8_t>> snapshot_png(const VideoMemory& screen, PixelBlock block)
{
    const std::optional<IndexedImage> indexed = indexed_image(screen, block);
    if (!indexed) {
        return std::nullopt;
    }
    const IndexedImage& image = *indexed;
    const auto rows = compressed_rows(image);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(png_signature.begin(), png_signature.end());
    std::vector<std::uint8_t> header;
    append_u32(header, static_cast<std::uint32_t>(image.width_px));
    append_u32(header, static_cast<std::uint32_t>(image.height_px));
    header.insert(header.end(),
        { static_cast<std::uint8_t>(image.bit_depth), colour_type_palette, 0 /*deflate*/,
            0 /*adaptive filters*/, 0 /*not interlaced*/ });
    append_chunk(out, "IHDR", header);
    std::vector<std::uint8_t> palette;
    for (const Rgb colour : image.palette) {
        palette.insert(palette.end(), { colour.red, colour.green, colour.blue });
    }
    append_chunk(out, "PLTE", palette);
    for (std::size_t at = 0; at < rows->size(); at += idat_size) {
        const std::size_t size = std::min(idat_size, rows->size() - at);
        append_chunk(out, "IDAT", std::span { *rows }.subspan(at, size));
    }
    append_chunk(out, "IEND", {});
    return out;
}

} // namespace vordel::platform
