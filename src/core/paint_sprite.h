#pragma once

#include "core/palette.h"
#include "core/sprite.h"

#include <concepts>

namespace pomrick {

// What a sprite is painted onto: one operation, a one-pixel-high horizontal
// segment in a colour, painting its start pixel and not its end pixel,
// leaving the current point at its end and clipped to the canvas. It starts
// either at a given point or at the current point.
template <class C>
concept SegmentCanvas = requires(C canvas, int x, int y, int length, Rgb colour) {
    canvas.segment_from(x, y, length, colour);
    canvas.segment_on(length, colour);
};

// Paints the sprite with its cell origin at (cx, cy): for each stretch one
// segment from its start point, then one from the current point for each
// further run. Pixels the sprite does not paint keep what the canvas holds.
template <SegmentCanvas C>
void paint_sprite(C &canvas, const Sprite &sprite, int cx, int cy)
{
    const Run *runs = sprite.runs.data();
    for (const Stretch &stretch : sprite.stretches) {
        const Run *run = runs + stretch.first_run;
        const Run *end = run + stretch.run_count;
        canvas.segment_from(cx + stretch.dx, cy + stretch.dy, run->length, palette16[run->colour]);
        for (++run; run != end; ++run)
            canvas.segment_on(run->length, palette16[run->colour]);
    }
}

} // namespace pomrick
