#pragma once

#include "platform/snapshot_image.h"

#include <array>

namespace vordel::platform {

struct PixelSize {
    int width { 0 };
    int height { 0 };

    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

struct PixelRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// The smallest window: one 320 x 200 frame at one screen pixel across.
inline constexpr PixelSize minimum_window_size { 320, 240 };

// The window's size at start: three screen pixels for each frame pixel
// across, unless the desktop's usable area is smaller; then the largest 4:3
// size that leaves room for the window's frame and the desktop's panels.
// An empty usable area stands for a desktop that does not tell its size.
PixelSize default_window_size(PixelSize usable);

// Where the picture goes in a window of that size: the largest rectangle of
// the monitor's 4:3 shape, centred, with bars on the sides left over.
PixelRect picture_rect(PixelSize output);

// The bars beside the picture (left and right) or above and below it, which
// with the picture cover the window once; a bar the picture leaves no room
// for is empty.
std::array<PixelRect, 2> letterbox_bars(PixelSize output, PixelRect picture);

// The size the frame is first enlarged to by whole pixels (each frame pixel
// an equal block), before the smooth scaling to the picture: the smallest
// whole multiples that reach the picture's size, so that the smooth pass
// only ever shrinks, by less than half, and every row keeps the same height.
// Kept within the renderer's largest texture (0: no limit).
PixelSize prescaled_size(PixelSize frame, PixelSize picture, PixelSize texture_limit);

// The blocks a saved screen's pixels become so that it looks as the PC's
// monitor showed it: the smallest whole blocks that give the frame its 4:3
// shape exactly, 5 x 6 for the 320 x 200 frame (a 1600 x 1200 picture).
PixelBlock four_by_three_block(PixelSize frame);

} // namespace vordel::platform
