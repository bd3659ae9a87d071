#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vordel::platform {

// The pixels of a graphics mode: one colour number per pixel, addressed by
// column and row from the top left. Callers keep coordinates in range; the
// clip test belongs to the services that know the viewport.
class FrameBuffer {
public:
    void reset(std::uint16_t width_px, std::uint16_t height_px)
    {
        width_px_ = width_px;
        height_px_ = height_px;
        pixels_.assign(std::size_t { width_px } * height_px, 0);
    }

    std::uint16_t width_px() const { return width_px_; }
    std::uint16_t height_px() const { return height_px_; }

    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, std::uint8_t colour) { pixels_[index(x, y)] = colour; }

    std::span<std::uint8_t> row(int y) { return { pixels_.data() + index(0, y), width_px_ }; }
    std::span<const std::uint8_t> row(int y) const { return { pixels_.data() + index(0, y), width_px_ }; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * width_px_ + static_cast<std::size_t>(x);
    }

    std::uint16_t width_px_ { 0 };
    std::uint16_t height_px_ { 0 };
    std::vector<std::uint8_t> pixels_;
};

} // namespace vordel::platform
