#pragma once

#include <string_view>

// The three hamsters as the canvas paints them, as sprite grids (see
// sprite_from_grid).
namespace pomrick::sprite_grids {

extern const std::string_view golden;
extern const std::string_view dzungar;
extern const std::string_view robo;

} // namespace pomrick::sprite_grids
