#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pomrick {

// One colour over `length` pixels of a row.
struct Run {
    std::uint8_t length;
    std::uint8_t colour; // palette index
};

// An unbroken horizontal piece of one sprite row: runs laid end to end from
// (dx, dy), offsets from the cell origin.
struct Stretch {
    std::int8_t dx;
    std::int8_t dy;
    std::uint16_t first_run; // index into Sprite::runs
    std::uint16_t run_count;
};

struct Sprite {
    std::vector<Stretch> stretches; // by row, then left to right
    std::vector<Run> runs;
    // The painted pixels lie within dx [left, right) and dy [top, bottom).
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Turns a sprite grid as written in source into stretches and runs: two
// header lines giving the tens and the units of dx, then one line per row
// starting with its dy, one letter a pixel, '.' for pixels left untouched.
// A malformed grid throws std::invalid_argument.
Sprite sprite_from_grid(std::string_view grid);

} // namespace pomrick
