/*
 * Turns a grid of palette indices into an ARGB image by finding, for each output pixel, the cell
 * it belongs to.
 */
#include "app/grid_image.h"

#include "app/palette.h"

namespace pomrick {

QImage image_from_grid(const PixelGrid &grid, int scale)
{
    QImage image(grid.width * scale, grid.height * scale, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Integer division repeats a cell: at scale 3, x from 3 to 5 reads column 1.
            const int colour = grid.at(x / scale, y / scale);
            QRgb pixel = 0; // fully transparent
            if (colour >= 0) {
                const Rgb c = palette16[static_cast<std::size_t>(colour)];
                pixel = qRgb(c.r, c.g, c.b);
            }
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

} // namespace pomrick
