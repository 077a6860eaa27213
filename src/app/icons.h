#pragma once

#include "app/pixel_grid.h"

#include <QIcon>
#include <QPixmap>

namespace pomrick {

// A pixel grid as shown on screen (see image_from_grid).
QPixmap pixmap_from_grid(const PixelGrid &grid);

// The program icon (32 × 32 and 16 × 16): window icon of the main window and
// the about box, and the about box's picture.
QIcon program_icon();
QPixmap program_picture();

// The hamster picture: the program icon with six pixels changed, shown on
// the main window and used as the icon of the hamster display's windows.
QIcon hamster_icon();
QPixmap hamster_picture();

} // namespace pomrick
