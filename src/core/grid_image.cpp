/*
 * Draws pixel grids as images at whole-number scales, and picks which of an icon's two drawings
 * suits a given size.
 */
#include "core/grid_image.h"

#include "core/palette.h"

#include <algorithm>

namespace pomrick {

QImage image_from_grid(const PixelGrid &grid, int scale)
{
    QImage image(grid.width * scale, grid.height * scale, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // A Format_ARGB32 row is an array of QRgb, so pixels can be written directly.
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int colour = grid.at(x / scale, y / scale);
            QRgb pixel = 0; // fully transparent
            if (colour >= 0) {
                const Rgb c = palette16[static_cast<std::size_t>(colour)];
                pixel = qRgb(c.r, c.g, c.b);
            }
            row[x] = pixel;
        }
    }
    return image;
}

QImage icon_image(const PixelGrid &face, const PixelGrid &picture, int device_size, int logical_size)
{
    const int face_factor = std::max(1, device_size / face.width);
    // This is 0 when the picture does not fit; its side is then 0 and the face wins.
    const int picture_factor = device_size / picture.width;
    const int face_side = face.width * face_factor;
    const int picture_side = picture.width * picture_factor;
    // With widths 16 and 32, a 48-pixel square takes the face (48 against 32).
    if (picture_side > face_side || (picture_side == face_side && logical_size >= picture.width))
        return image_from_grid(picture, picture_factor);
    return image_from_grid(face, face_factor);
}

} // namespace pomrick
