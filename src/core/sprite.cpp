/*
 * Parses the text of a sprite grid into stretches of runs and the box around them. The header
 * gives each text column its dx; each later line is cut at dots into stretches and at letter
 * changes into runs. All runs share one list in reading order, so a stretch finds its own by first
 * index and count.
 */
#include "core/sprite.h"

#include "core/palette.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pomrick {
namespace {

// The lines are views into `text`, which must outlive them. Empty lines are dropped, so a grid may
// begin or end with a line break.
std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty())
            lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

[[noreturn]] void bad_grid(const std::string &why)
{
    throw std::invalid_argument("sprite grid: " + why);
}

} // namespace

Sprite sprite_from_grid(std::string_view grid)
{
    const std::vector<std::string_view> lines = split_lines(grid);
    if (lines.size() < 3)
        bad_grid("needs two header lines and at least one row");
    const std::string_view tens = lines[0];
    const std::string_view units = lines[1];
    const auto first_column = tens.find_first_not_of(' ');
    if (first_column == std::string_view::npos || units.size() != tens.size())
        bad_grid("the header lines do not match");

    // dx of each text column, from the two header lines.
    auto dx_at = [&](std::size_t column) {
        if (column >= tens.size())
            bad_grid("a row is longer than the header");
        return (tens[column] - '0') * 10 + (units[column] - '0');
    };

    Sprite sprite;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // What stands left of the first header digit is the row's dy.
        const int dy = std::stoi(std::string(line.substr(0, first_column)));
        std::size_t column = first_column;
        while (column < line.size()) {
            if (line[column] == '.') {
                ++column;
                continue;
            }
            Stretch stretch{static_cast<std::int8_t>(dx_at(column)), static_cast<std::int8_t>(dy),
                            static_cast<std::uint16_t>(sprite.runs.size()), 0};
            while (column < line.size() && line[column] != '.') {
                const char letter = line[column];
                const int colour = colour_for_letter(letter);
                if (colour < 0)
                    bad_grid(std::string("unknown letter '") + letter + "' in row " + std::to_string(dy));
                std::size_t end = column;
                // "KKL." gives a run of 2 and a run of 1, both in one stretch.
                while (end < line.size() && line[end] == letter)
                    ++end;
                sprite.runs.push_back({static_cast<std::uint8_t>(end - column), static_cast<std::uint8_t>(colour)});
                ++stretch.run_count;
                column = end;
            }
            // `column` is now one past the stretch and may lie beyond the header, so the exclusive
            // edge is the last pixel's dx plus one.
            const int right = dx_at(column - 1) + 1;
            // Starting from zeros instead would stretch the box to dx 0 and dy 0.
            if (sprite.stretches.empty()) {
                sprite.left = stretch.dx;
                sprite.right = right;
                sprite.top = dy;
            }
            sprite.left = std::min<int>(sprite.left, stretch.dx);
            sprite.right = std::max(sprite.right, right);
            // Set without a maximum, as `top` is without a minimum: rows must come in order of
            // increasing dy.
            sprite.bottom = dy + 1;
            sprite.stretches.push_back(stretch);
        }
    }
    return sprite;
}

} // namespace pomrick
