#pragma once

#include "core/species_pictures.h"
#include "core/sprite.h"
#include "core/sprite_grids.h"
#include "core/tile_painter.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pomrick {

// One species of hamster, with everything the program knows of it. The main
// window's species rows are made from it, so its texts are literals: each
// ends in a null, as the layout's rows want.
struct Species {
    // The average weight of one hamster in grams: what the calculation
    // divides by, and the main window keeps of its last calculation as
    // ham_weight.
    std::int16_t grams;
    // Its name: the caption of its option button and the tooltip of its
    // picture on the main window.
    const char *name;
    // Its option button and its picture box on the main window.
    const char *option;
    const char *picture_box;
    // What ham_label reads while it is chosen.
    const char *ham_label;
    // Its 32 × 32 picture as pixel rows, and its sprite on the canvas as a
    // sprite grid.
    std::span<const std::string_view> picture;
    const std::string_view &sprite_grid;
};

// Golden, Djungarian and Roborovski, in the order the main window offers
// them.
inline constexpr std::array<Species, 3> species_table = {{
    {120, "ゴールデンハムスター", "golden", "ham_picture1", "平均体重120gで計算", art::golden_picture,
     sprite_grids::golden},
    {40, "ジャンガリアンハムスター", "dzungar", "ham_picture2", "平均体重40gで計算", art::dzungar_picture,
     sprite_grids::dzungar},
    {30, "ロボロフスキーハムスター", "robo", "ham_picture3", "平均体重30gで計算", art::robo_picture,
     sprite_grids::robo},
}};

// The species whose hamsters weigh `grams`, or none.
const Species *species_by_grams(int grams);

// Its sprite, read from its grid the first time it is asked for, and the
// sprite drawn into a tile for the tile painter, likewise made once.
const Sprite &sprite_of(const Species &species);
const SpriteTile &tile_of(const Species &species);

} // namespace pomrick
