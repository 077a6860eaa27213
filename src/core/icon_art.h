#pragma once

#include "core/pixel_grid.h"

#include <array>
#include <string_view>

// The program's pictures, drawn as rows of palette letters (see
// colour_for_letter) and read with parse_pixel_rows.
namespace pomrick::art {

extern const std::array<std::string_view, 32> program_icon_32;
extern const std::array<std::string_view, 16> program_icon_16;
// The hamster picture is the icon's 32 × 32 picture with these six pixels
// changed; its 16 × 16 image is the icon's.
extern const std::array<PixelChange, 6> hamster_picture_changes;

} // namespace pomrick::art
