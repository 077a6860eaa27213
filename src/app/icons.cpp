/*
 * Turns the drawn pixel rows into pixmaps and icons: rows are parsed to a grid, drawn at one pixel
 * per cell and wrapped as a pixmap. Each call builds its result anew.
 */
#include "app/icons.h"

#include "app/grid_image.h"
#include "app/icon_art.h"

namespace pomrick {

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
    // The small size is shared with the program icon.
    icon.addPixmap(pixmap_from_grid(parse_pixel_rows(art::program_icon_16)));
    return icon;
}

} // namespace pomrick
