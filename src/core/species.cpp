/*
 * Finds a species by weight, and builds sprites and tiles on first request, keeping them in static
 * arrays with one slot per row of species_table.
 */
#include "core/species.h"

#include <optional>

namespace pomrick {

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
    // The slot is the offset within species_table, so `species` must refer to an element of that
    // table, not a copy.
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
