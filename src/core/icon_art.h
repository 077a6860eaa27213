#pragma once

#include <array>
#include <string_view>

// The program's pictures, drawn as rows of palette letters (see
// colour_for_letter) and read with parse_pixel_rows.
namespace pomrick::art {

extern const std::array<std::string_view, 32> program_icon_32;
extern const std::array<std::string_view, 16> program_icon_16;
extern const std::array<std::string_view, 32> hamster_picture_32;

} // namespace pomrick::art
