#include "core/species.h"

#include "core/species_pictures.h"
#include "core/sprite_grids.h"

#include <optional>

namespace pomrick {

const std::array<Species, 3> species_table = {{
    {120, "golden", "ham_picture1", "平均体重120gで計算", art::golden_picture, sprite_grids::golden},
    {40, "dzungar", "ham_picture2", "平均体重40gで計算", art::dzungar_picture, sprite_grids::dzungar},
    {30, "robo", "ham_picture3", "平均体重30gで計算", art::robo_picture, sprite_grids::robo},
}};

const Species *species_by_grams(int grams)
{
    for (const Species &species : species_table)
        if (species.grams == grams)
            return &species;
    return nullptr;
}

const Sprite &sprite_of(const Species &species)
{
    static std::array<std::optional<Sprite>, species_table.size()> sprites;
    std::optional<Sprite> &sprite = sprites[std::size_t(&species - species_table.data())];
    if (!sprite)
        sprite = sprite_from_grid(species.sprite_grid);
    return *sprite;
}

const SpriteTile &tile_of(const Species &species)
{
    static std::array<std::optional<SpriteTile>, species_table.size()> tiles;
    std::optional<SpriteTile> &tile = tiles[std::size_t(&species - species_table.data())];
    if (!tile)
        tile.emplace(sprite_of(species));
    return *tile;
}

} // namespace pomrick
