/*
 * Holds the three species pictures as text, one character per pixel, and turns a chosen one into a
 * pixmap. species_picture_rows picks the grid for a species, and species_picture passes those rows
 * through the pixel parser to the pixmap maker. The grids are compile-time constants, so the
 * choice costs no copying, while the pixmap is built anew on each call. Keeping the raw rows
 * reachable on their own lets code examine a picture without making a pixmap.
 */
#include "measure/species_pictures.h"

#include "app/icons.h"
#include "app/pixel_grid.h"

#include <array>
#include <string_view>

namespace pomrick {
namespace {

// The species pictures of the main window: the canvas sprites at cell origin
// (0, 0), each with sparkling eyes and a maroon nose, so that the picture
// looks a little livelier than the small sprites on the canvas.

// Golden hamster: white and grey with olive patches.
constexpr std::array<std::string_view, 32> golden_rows = {
    "................................",
    "........KKK...........KKK.......",
    ".......KLLDK.........KLDDK......",
    ".......KKKLDK.KKKKK.KYYKKK......",
    ".......KWDKLDKYYYYYKKYKDDK......",
    ".......KLWKLLDYYYYYYYYKLDK......",
    "........KDLLLLLYYYYYYYYDK.......",
    "........KLLLLLLYYYYYYDYYK.......",
    "........KLLDKLLYYYYLKDYYK.......",
    ".......KDWDKWWLLYYLKWWYYYK......",
    ".....KKKKWDKKKDWYYDKKKDLKKKK....",
    ".......KDKDKKKDLYLDKKKDKDK......",
    ".......KDLWLKDWDLDWDKLLLDK......",
    ".....KKKKDLWWWLLWLLWWWLLKKKK....",
    "......KKDKKLWWWDRDWWWLKKDKK.....",
    "......KYDLLWWDWLKLWDWWLLDDK.....",
    "......KYLLLWWLDKLKDLWWLLDDK.....",
    ".....KYYYWLLWWWLDLWWWLLWLDDK....",
    ".....KYYYWWWLLWWWWWLLWWWLDDK....",
    ".....KYYYWWLWWWWLWWWWLWWLDDK....",
    "....KYYYWWWWKKKWWWKKKLWLWLYDK...",
    "....KYYWLWWWWLLDWDLLLWWWWYYYK...",
    "....KDLLWLWWLLKDWDKWLWWLWYYYK...",
    "....KDLLWWLWKKWWWWWKKWLWLYYYK...",
    ".....KDLWWWLLWWLWLWWWLWLLYYK....",
    ".....KDLLWWWWWWWWWWWWLLLLLYK....",
    "......KDDLLLLWWWWWWWLLLDDDK.....",
    "......KKKKDDDDLLLLLDDDDKKKK.....",
    ".....KDLDDKKKKKKKKKKKKKLLLDK....",
    ".....KDDKKK...........KKKDDK....",
    "......KK.................KK.....",
    "................................",
};

// Djungarian hamster: grey with a white belly.
constexpr std::array<std::string_view, 32> dzungar_rows = {
    "................................",
    "........KKK...........KKK.......",
    ".......KLLDK.........KLDDK......",
    ".......KKKLDK.KKKKK.KLDKKK......",
    ".......KDDKLDKDKDKDKKLKDLK......",
    ".......KLDKDDDDDKDDDDDKDDK......",
    "........KDDDDDDDKDDDDDDDK.......",
    "........KDDDDDLDKDLDDDDDK.......",
    "........KDDDKDDDDDDDKDDDK.......",
    ".......KDDDKWWDDDDDKWWDDDK......",
    ".....KKKKDDKKKDLDLDKKKDDKKKK....",
    ".......KDDDKKKDLDLDKKKDDDK......",
    ".......KDDDDKKLDDDLKKDDDDK......",
    ".....KKKKKDDLLWLWLWLLDDKKKKK....",
    "......KKDDDLLWWLRLWWLLDDDKK.....",
    "......KDDLLLWDWWKWWDWLLLDDK.....",
    "......KDDLLLLDDKLKDDLLLLDDK.....",
    ".....KDDDDLLLWLLLLLWLLLDDDDK....",
    ".....KDDLLLLWLWWWWWLWLLLLDDK....",
    ".....KDLLLLKLWWWWWWWLKLLLLDK....",
    "....KDLLLLLLKKLWWWWKKLLLLLDDK...",
    "....KDLLLLLLWLKWWWKDDLLLLLLDK...",
    "....KDLLLLWWWLKWWWKWWLLLLLLDK...",
    "....KDDLLLWLKKWWWWWKKLWLLLDDK...",
    ".....KDLLLWWWWWWWWWWWWWLLLDK....",
    ".....KDDLLLLWWWWWWWWWLLLLDDK....",
    "......KDDLLDLLLLLLLLLLDLLDK.....",
    "......KKKKDDDDDDDDDDDDDKKKK.....",
    ".....KLLDDKKKKKKKKKKKKKDDDDK....",
    ".....KDDKKK...........KKKDDK....",
    "......KK.................KK.....",
    "................................",
};

// Roborovski hamster: olive with a white belly.
constexpr std::array<std::string_view, 32> robo_rows = {
    "................................",
    "........KK.............KK.......",
    ".......KYYKK.........KKYYK......",
    ".......KKKYKK.KKKKK.KKYKKK......",
    ".......KLYKYYKYYYYYKYYKYLK......",
    "........KDKYYYYYYYYYYYKLK.......",
    "........KYYYLYYYYYYYLYYYK.......",
    "........KYYLWWYYYYYWWLYYK.......",
    "........KYDDKWYYYYYWKDDYK.......",
    ".......KYYDKWWLYYYLKWWDYYK......",
    ".....KKKKYDKKKDLYLDKKKDYKKKK....",
    ".......KYKLKKKDLYLDKKKLKYK......",
    ".......KYYLDYYLYYYLYYDLYYK......",
    ".....KKKKKYYYLWWLWWLYYYKKKKK....",
    "......KKYYDLWWWLRLWWWLDYYKK.....",
    "......KYYDYLLWWWKWWWLLYDYYK.....",
    "......KYDLLDLLDKLKDLLDLLDYK.....",
    ".....KYYLWWWWWLLLLLWWWWWLYYK....",
    ".....KYLLWWWWWWWWWWWWWWWLLYK....",
    ".....KYLWWWWWWWWWWWWWWWWWLYK....",
    "....KYLLWWWLDKLWWWWKDWWWWLDYK...",
    "....KYLLWWWWWLKWWWKDWWLWWLDYK...",
    "....KYLLWWLWLLKWWWKWLLLWWLDYK...",
    "....KYLLLWWLDKWWWWWKDLWWLLDYK...",
    ".....KYLLWWWWWWWWWWWWWWWLDYK....",
    ".....KYYLLLWWWWWWWWWWWLLDYYK....",
    "......KYYLLLLLLLLLLLLLDDYYK.....",
    "......KKKYYDDKDDDDDKDDYYKKK.....",
    ".....KLLDKKKKDKKKKKDKKKKDLDK....",
    ".....KDDKK.............KKDDK....",
    "......KK.................KK.....",
    "................................",
};

} // namespace

// The span only points at a grid. The arrays and the string literals behind them have static
// storage, so the result stays valid for the whole run and the caller frees nothing. The array
// type fixes the number of rows but not their length: a 33rd row fails to compile, whereas a
// missing row leaves an empty view at the end and a short row goes unnoticed by the compiler.
std::span<const std::string_view> species_picture_rows(SpeciesPicture species)
{
    // There is no default label, so a compiler that checks switches over enumerations can warn
    // when a new species has no case here.
    switch (species) {
    case SpeciesPicture::golden: return golden_rows;
    case SpeciesPicture::dzungar: return dzungar_rows;
    case SpeciesPicture::robo: return robo_rows;
    }
    // Reached only by a value outside the three enumerators, such as 3 cast to SpeciesPicture. An
    // enumeration can hold such a value, and running off the end of a function that returns a span
    // would be undefined behaviour, so golden stands in.
    return golden_rows;
}

// A QPixmap needs the GUI application object, so this must not be called before that exists, for
// instance from a static initialiser. species_picture_rows has no such requirement.
QPixmap species_picture(SpeciesPicture species)
{
    // Works from the inside out: for robo, the 32 rows of robo_rows are parsed into a grid, and
    // the pixmap is made from that. The parsed grid is a temporary that lasts until the end of
    // this statement.
    return pixmap_from_grid(parse_pixel_rows(species_picture_rows(species)));
}

} // namespace pomrick
