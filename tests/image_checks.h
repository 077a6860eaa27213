#pragma once

// Looking at what was painted into an image, for the painting and canvas tests.

#include <QImage>
#include <QRect>

namespace pomrick::testing {

// How many pixels differ from `background`.
inline int pixels_unlike(const QImage &image, QRgb background)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != background;
    return count;
}

// The smallest rectangle holding every pixel that differs from `background`;
// null when there is none.
inline QRect painted_bounds(const QImage &image, QRgb background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace pomrick::testing
