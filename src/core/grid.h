#pragma once

#include "core/paint_sprite.h"
#include "core/sprite.h"

#include <cstdint>

namespace pomrick {

// The hamster grid: square cells of ham_step pixels, row by row from the
// cell origin (sx, sy) of the first one. Names follow the canvas window's
// own variables.
struct GridLayout {
    int sx = 10;
    int sy = 10;
    int ham_step = 40;
    int hamnum_w1 = 0; // cells per row
    int hamnum_t1 = 0; // full rows
    int total_ham = 0;
};

// Lays out `total_ham` cells on a client area `width` pixels wide. Below 50
// pixels not one cell fits; hamnum_w1 is then 0 and nothing is to be drawn.
GridLayout lay_out_grid(int width, std::int16_t total_ham);

// Paints hamster number k (from 1) at row (k-1) / hamnum_w1, column
// (k-1) % hamnum_w1. Rows whose cells lie wholly below `visible_height` are
// skipped: they could paint nothing, and with the largest counts they are
// nearly all of them.
template <SegmentCanvas C>
void paint_grid(C &canvas, const Sprite &sprite, const GridLayout &grid, int visible_height)
{
    if (grid.hamnum_w1 <= 0)
        return;
    int counter = 0;
    for (int i = 0; i <= grid.hamnum_t1; ++i) {
        const int cy = grid.sy + grid.ham_step * i;
        if (cy + sprite.top >= visible_height)
            return;
        for (int j = 0; j < grid.hamnum_w1; ++j) {
            ++counter;
            if (counter > grid.total_ham)
                break;
            const int cx = grid.sx + grid.ham_step * j;
            if constexpr (requires { canvas.unclipped(); }) {
                // A sprite wholly inside needs no clipping, and the same
                // segments come out faster without it.
                if (canvas.holds(cx + sprite.left, cy + sprite.top, cx + sprite.right, cy + sprite.bottom)) {
                    auto inside = canvas.unclipped();
                    paint_sprite(inside, sprite, cx, cy);
                    continue;
                }
            }
            paint_sprite(canvas, sprite, cx, cy);
        }
    }
}

} // namespace pomrick
