#pragma once

#include <QPixmap>

#include <span>
#include <string_view>

namespace pomrick {

enum class SpeciesPicture { golden, dzungar, robo };

// The 32 × 32 picture of a species as pixel rows, and as shown.
std::span<const std::string_view> species_picture_rows(SpeciesPicture species);
QPixmap species_picture(SpeciesPicture species);

} // namespace pomrick
