#pragma once

#include "core/sprite.h"
#include "core/tile_painter.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pomrick {

// One species of hamster, with everything the program knows of it.
struct Species {
    // The average weight of one hamster in grams: what the calculation
    // divides by, and the main window keeps of its last calculation as
    // ham_weight.
    std::int16_t grams;
    // Its option button and its picture box on the main window.
    std::string_view option;
    std::string_view picture_box;
    // What ham_label reads while it is chosen.
    std::string_view ham_label;
    // Its 32 × 32 picture as pixel rows, and its sprite on the canvas as a
    // sprite grid.
    std::span<const std::string_view> picture;
    std::string_view sprite_grid;
};

// Golden, Djungarian and Roborovski, in the order the main window offers
// them.
extern const std::array<Species, 3> species_table;

// The species whose hamsters weigh `grams`, or none.
const Species *species_by_grams(int grams);

// Its sprite, read from its grid the first time it is asked for, and the
// sprite drawn into a tile for the tile painter, likewise made once.
const Sprite &sprite_of(const Species &species);
const SpriteTile &tile_of(const Species &species);

} // namespace pomrick
