#include "core/grid.h"

namespace pomrick {

GridLayout lay_out_grid(int width, std::int16_t total_ham)
{
    GridLayout grid;
    grid.total_ham = total_ham;
    // Truncating remainders, as C++ has them: for a width below sx the
    // remainder is negative, and the quotient still comes out exact.
    const int r = (width - grid.sx) % grid.ham_step;
    grid.hamnum_w1 = ((width - grid.sx) - r) / grid.ham_step;
    if (grid.hamnum_w1 <= 0) {
        grid.hamnum_w1 = 0;
        return grid;
    }
    grid.hamnum_t1 = (grid.total_ham - grid.total_ham % grid.hamnum_w1) / grid.hamnum_w1;
    return grid;
}

} // namespace pomrick
