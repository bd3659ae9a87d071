#pragma once

#include "platform/render.h"
#include "platform/window/window_scaling.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vordel::platform {

// The frame at the picture's size, as the window shows it: each frame pixel
// first enlarged to an equal block of whole pixels (the prescaled size,
// window_scaling.h), then that shrunk smoothly (linearly) to the picture,
// so that no row of the frame is a screen row taller than another. The
// centre of each frame pixel keeps its colour: the shrink is by less than
// half. Pixels are 0x00RRGGBB words, rows `stride_px` apart.
//
// Done here in one pass rather than by the renderer in two (an enlarging
// copy, then a smooth one): the software renderer took several times longer
// for the same picture.
class SmoothPicture {
public:
    void draw(const RgbImage& frame, PixelSize prescaled, PixelSize picture, std::uint32_t* pixels,
        std::size_t stride_px);

    // Where a picture pixel takes its colour along one axis: from a frame
    // pixel, and the next one in the given share (of 256).
    struct Tap {
        int first { 0 };
        int second { 0 };
        std::uint32_t second_share { 0 };

        friend constexpr bool operator==(Tap, Tap) = default;
    };
    static std::vector<Tap> axis_taps(int frame_px, int prescaled_px, int picture_px);

private:
    // A frame row taken across to the picture's width, once for the rows of
    // the picture that blend it.
    const std::vector<std::uint32_t>& across(const RgbImage& frame, int row);

    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    PixelSize frame_size_ {};
    PixelSize prescaled_size_ {};
    PixelSize picture_size_ {};
    // The last two frame rows taken across, and which rows they are.
    std::vector<std::uint32_t> across_[2];
    int across_row_[2] { -1, -1 };
    std::vector<std::uint32_t> frame_row_; // the frame row being taken across, as words
};

} // namespace vordel::platform
