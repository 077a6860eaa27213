#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pomrick {

// A rectangle of palette indices read from rows of letters, one letter a
// pixel (see colour_for_letter); transparent pixels hold -1.
struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<std::int8_t> cells;

    int at(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
};

// One pixel of a grid given another palette letter.
struct PixelChange {
    int x;
    int y;
    char letter;
};

// Rows must all have the same length and use only palette letters and '.';
// anything else is a programming error and throws std::invalid_argument, so a
// typo in a picture fails the first test that loads it.
PixelGrid parse_pixel_rows(std::span<const std::string_view> rows);

// The grid read from `rows` with `changes` made to it. A change outside the
// grid or with a letter that is no palette letter throws
// std::invalid_argument, like a stray letter in a row.
PixelGrid parse_pixel_rows(std::span<const std::string_view> rows, std::span<const PixelChange> changes);

} // namespace pomrick
