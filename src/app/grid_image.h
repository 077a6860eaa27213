#pragma once

#include "app/pixel_grid.h"

#include <QImage>

namespace pomrick {

// A pixel grid as an image in palette colours, transparent where the grid
// has a dot. With a whole-number `scale` each cell becomes a scale × scale
// block of one colour, never smoothed.
QImage image_from_grid(const PixelGrid &grid, int scale = 1);

} // namespace pomrick
