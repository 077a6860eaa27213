#pragma once

#include <array>
#include <string_view>

// The main window's species pictures, 32 × 32, drawn as rows of palette
// letters (see colour_for_letter) and read with parse_pixel_rows.
namespace pomrick::art {

extern const std::array<std::string_view, 32> golden_picture;
extern const std::array<std::string_view, 32> dzungar_picture;
extern const std::array<std::string_view, 32> robo_picture;

} // namespace pomrick::art
