#pragma once

#include "core/pixel_grid.h"

#include <QIcon>
#include <QPixmap>

namespace pomrick {

// A pixel grid as shown on screen (see image_from_grid).
QPixmap pixmap_from_grid(const PixelGrid &grid);

// The drawings of the two icons, each read once: the program icon's 16 × 16
// face, which serves both, its 32 × 32 picture, and the hamster picture, that
// picture with six pixels changed.
const PixelGrid &program_face_grid();
const PixelGrid &program_picture_grid();
const PixelGrid &hamster_picture_grid();

// The program icon, drawn from its 16 × 16 face and its 32 × 32 picture at
// whole-number scales for every size and screen (listed as 16, 32, 48 and
// 64): window icon of the main window and the about box. The about box shows
// the picture.
QIcon program_icon();
QPixmap program_picture();

// The hamster picture: the program icon's picture with six pixels changed,
// shown on the main window; with the icon's face, the icon of the hamster
// display's windows.
QIcon hamster_icon();
QPixmap hamster_picture();

} // namespace pomrick
