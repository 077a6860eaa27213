#include "app/icons.h"

#include "app/icon_art.h"
#include "app/palette.h"

namespace pomrick {

QImage image_from_grid(const PixelGrid &grid)
{
    QImage image(grid.width, grid.height, QImage::Format_ARGB32);
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const int colour = grid.at(x, y);
            if (colour < 0) {
                image.setPixel(x, y, 0);
            } else {
                const Rgb c = palette16[static_cast<std::size_t>(colour)];
                image.setPixel(x, y, qRgb(c.r, c.g, c.b));
            }
        }
    }
    return image;
}

QPixmap pixmap_from_grid(const PixelGrid &grid)
{
    return QPixmap::fromImage(image_from_grid(grid));
}

QPixmap program_picture()
{
    return pixmap_from_grid(parse_pixel_rows(art::program_icon_32));
}

QIcon program_icon()
{
    QIcon icon;
    icon.addPixmap(program_picture());
    icon.addPixmap(pixmap_from_grid(parse_pixel_rows(art::program_icon_16)));
    return icon;
}

QPixmap hamster_picture()
{
    return pixmap_from_grid(parse_pixel_rows(art::hamster_picture_32));
}

QIcon hamster_icon()
{
    QIcon icon;
    icon.addPixmap(hamster_picture());
    icon.addPixmap(pixmap_from_grid(parse_pixel_rows(art::program_icon_16)));
    return icon;
}

} // namespace pomrick
