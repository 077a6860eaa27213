#pragma once

#include "app/palette.h"

#include <QImage>

#include <algorithm>
#include <cstdint>

namespace pomrick {

// The segment canvas over a 32-bit QImage: each segment is written straight
// into its scanline, clipped to the image.
class ImageCanvas {
public:
    // The image must be Format_RGB32 or Format_ARGB32; it is detached once
    // here, not per segment.
    explicit ImageCanvas(QImage &image)
        : pixels(reinterpret_cast<std::uint32_t *>(image.bits())),
          stride(static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)), width(image.width()),
          height(image.height())
    {
    }

    void segment_from(int x, int y, int length, Rgb colour)
    {
        current_x = x;
        current_y = y;
        segment_on(length, colour);
    }

    void segment_on(int length, Rgb colour)
    {
        int from = current_x;
        int to = current_x + length;
        current_x = to;
        if (current_y < 0 || current_y >= height)
            return;
        from = std::max(from, 0);
        to = std::min(to, width);
        if (from >= to)
            return;
        std::uint32_t *row = pixels + current_y * stride;
        std::fill(row + from, row + to, argb(colour));
    }

    int current_point_x() const { return current_x; }
    int current_point_y() const { return current_y; }

    static constexpr std::uint32_t argb(Rgb c)
    {
        return 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    }

private:
    std::uint32_t *pixels;
    std::ptrdiff_t stride;
    int width;
    int height;
    int current_x = 0;
    int current_y = 0;
};

} // namespace pomrick
