#pragma once

#include "core/pixel_grid.h"

#include <QImage>

namespace pomrick {

// A pixel grid as an image in palette colours, transparent where the grid
// has a dot. With a whole-number `scale` each cell becomes a scale × scale
// block of one colour, never smoothed.
QImage image_from_grid(const PixelGrid &grid, int scale = 1);

// An icon drawn twice by hand: a small face for small sizes and a detailed
// picture of twice its size. For a square of `device_size` pixels that
// stands for `logical_size` logical ones, the drawing and the whole-number
// blow-up that fill the most of it without going over; where both fill it
// alike, the face serves sizes below the picture's own. So the face stands
// in a 16-pixel title bar at any scale, and no size is ever smoothed.
// Nothing fits below the face's own size; the face is then used as it is.
QImage icon_image(const PixelGrid &face, const PixelGrid &picture, int device_size, int logical_size);

} // namespace pomrick
