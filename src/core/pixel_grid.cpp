/*
 * Turns rows of palette letters into a grid of palette indices stored row after row, refusing
 * uneven rows and unknown letters by exception, so a caller gets a complete grid or none.
 */
#include "core/pixel_grid.h"

#include "core/palette.h"

#include <stdexcept>
#include <string>

namespace pomrick {

PixelGrid parse_pixel_rows(std::span<const std::string_view> rows)
{
    PixelGrid grid;
    grid.height = static_cast<int>(rows.size());
    // The first row sets the width the others must match; no rows at all give a 0 × 0 grid.
    grid.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    grid.cells.reserve(static_cast<std::size_t>(grid.width * grid.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (static_cast<int>(rows[y].size()) != grid.width)
            throw std::invalid_argument("pixel row " + std::to_string(y) + " has the wrong length");
        for (char letter : rows[y]) {
            const int colour = colour_for_letter(letter);
            if (colour == not_a_colour)
                throw std::invalid_argument(std::string("unknown pixel letter '") + letter + "' in row "
                                            + std::to_string(y));
            // '.' arrives here as -1, which the signed cell type keeps.
            grid.cells.push_back(static_cast<std::int8_t>(colour));
        }
    }
    return grid;
}

PixelGrid parse_pixel_rows(std::span<const std::string_view> rows, std::span<const PixelChange> changes)
{
    PixelGrid grid = parse_pixel_rows(rows);
    for (const PixelChange &change : changes) {
        const int colour = colour_for_letter(change.letter);
        // Each coordinate is checked on its own: in a grid 32 wide, x = 32 would otherwise land on
        // the first pixel of the next row.
        if (change.x < 0 || change.x >= grid.width || change.y < 0 || change.y >= grid.height
            || colour == not_a_colour)
            throw std::invalid_argument("pixel change at " + std::to_string(change.x) + ", "
                                        + std::to_string(change.y) + " does not fit the grid");
        grid.cells[static_cast<std::size_t>(change.y * grid.width + change.x)] = static_cast<std::int8_t>(colour);
    }
    return grid;
}

} // namespace pomrick
