#pragma once

#include "core/palette.h"

#include <QImage>

#include <algorithm>
#include <cstdint>

namespace pomrick {

// The segment canvas for a sprite that lies wholly inside the image: the
// same segments without the clipping, its current point kept as a pointer
// into the scanline. Nearly every hamster on a screen is painted this way.
class UnclippedCanvas {
public:
    UnclippedCanvas(std::uint32_t *pixels, std::ptrdiff_t stride) : pixels(pixels), stride(stride) {}

    void segment_from(int x, int y, int length, Rgb colour)
    {
        at = pixels + y * stride + x;
        segment_on(length, colour);
    }

    void segment_on(int length, Rgb colour)
    {
        const std::uint32_t value = argb(colour);
        std::uint32_t *p = at;
        at += length;
        // Runs are mostly one to four pixels long: straight stores beat a
        // loop that the compiler would set up for long fills.
        switch (length) {
        case 4: p[3] = value; [[fallthrough]];
        case 3: p[2] = value; [[fallthrough]];
        case 2: p[1] = value; [[fallthrough]];
        case 1: p[0] = value; [[fallthrough]];
        case 0: break;
        default: std::fill(p, at, value);
        }
    }

    static constexpr std::uint32_t argb(Rgb c)
    {
        return 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    }

private:
    std::uint32_t *pixels;
    std::ptrdiff_t stride;
    std::uint32_t *at = nullptr;
};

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
        std::fill(row + from, row + to, UnclippedCanvas::argb(colour));
    }

    int current_point_x() const { return current_x; }
    int current_point_y() const { return current_y; }

    // Whether [left, right) x [top, bottom) lies wholly inside the image, so
    // that a sprite there can be painted on the unclipped canvas.
    bool holds(int left, int top, int right, int bottom) const
    {
        return left >= 0 && top >= 0 && right <= width && bottom <= height;
    }
    UnclippedCanvas unclipped() const { return UnclippedCanvas(pixels, stride); }

private:
    std::uint32_t *pixels;
    std::ptrdiff_t stride;
    int width;
    int height;
    int current_x = 0;
    int current_y = 0;
};

} // namespace pomrick
