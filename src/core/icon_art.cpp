#include "core/icon_art.h"

namespace pomrick::art {

// A hamster with knife and fork raised over a full plate, sitting on a patch
// of lawn. Every shape is outlined in black so the figure stays readable on
// light and dark title bars alike.
const std::array<std::string_view, 32> program_icon_32 = {{
    "................................",
    "..KK.....................K.K.K..",
    ".KWLK....KKK.......KKK..KLKLKLK.",
    ".KWLK...KDmDK.....KDmDK.KLKLKLK.",
    ".KWLK...KmmDKKKKKKKDmmK.KLKLKLK.",
    ".KWLK...KDKKLLLLLLLKKDK.KLLLLLK.",
    ".KWLK...KKLLLLLLLLLLLKK..KLLLK..",
    ".KWLK...KLLLLLLLLLLLLLK...KLK...",
    ".KWLK..KLLLLLLLLLLLLLLLK..KLK...",
    ".KWLK..KLLLLLLLLLLLLLLLK..KLK...",
    ".KWLK.KLLLWKLLLLLLLWKLLLK.KLK...",
    ".KKKK.KLLLKKLLLLLLLKKLLLK.KLK...",
    ".KLDK.KLLLKKLLLWLLLKKLLLK.KLK...",
    "..KKKKKLmLLLWWWrWWWLLLmLKKKKK...",
    ".KLLLLLLLLLWWWWKWWWWLLLLLLLLLK..",
    ".KDLDLLLLLWWWWKWKWWWWLLLLLDLDK..",
    "..KKKKKLLWWWWWWWWWWWWWLLKKKKK...",
    ".KLDK.KLKKKWWWWWWWWWWWLLK.KLK...",
    ".KLDK.KKgGgKWWWWWKKWWKGKK.KLK...",
    "..KK..KgGgGgKWWKKyyKKrGrK..K....",
    "...KKKKGgGgGKKKyyyyKrWrrrKKKK...",
    ".KKgggKKGgGKKyyyyyyKrrrrrKgggKK.",
    "KgggKKWWKYKKyYyyyYyKrrrrrKKGgGgK",
    "KggKWWWWKYKKyyyYyyyKRrrrRKWKGggK",
    "KggKWWWLLKLKKKKKKKKKKKKKKWWKgggK",
    "KgggKKWWWWLLLLLLLLLLLWWWWKKggggK",
    "KgGgGgKKKWWWWWWWWWWWWWKKKgGgGggK",
    "KggGgggggKKKKKKKKKKKKKgggggGgggK",
    "KGgggggggGGGGGGGGGGGGGgggggggGGK",
    ".KGGGgggggggggggggggggggggGGGGK.",
    "..KKGGGGGGGGGGGGGGGGGGGGGGGGKK..",
    "....KKKKKKKKKKKKKKKKKKKKKKKK....",
}};

// Window lists and the title bar shrink the icon to 16 px, where the knife,
// fork and plate turn to noise; the face alone still reads as a hamster.
const std::array<std::string_view, 16> program_icon_16 = {{
    "..KKK......KKK..",
    ".KDmDK....KDmDK.",
    ".KLmDKKKKKKDmLK.",
    ".KDKKLLLLLLKKDK.",
    ".KLLLLLLLLLLLLK.",
    "KLLLLLLLLLLLLLLK",
    "KLLWKLLLLLLWKLLK",
    "KLLKKLLLLLLKKLLK",
    "KLmLLWWWWWWLLmLK",
    "KLLLWWWrrWWWLLLK",
    "KLLWWWKWWKWWWLLK",
    "KLWWWWWKKWWWWWLK",
    "KLLWWWWWWWWWWLLK",
    ".KLLWWWWWWWWLLK.",
    "..KKLLLWWLLLKK..",
    "....KKKKKKKK....",
}};

// The icon's hamster winking: its eye on the left shut into a little arch,
// "^". Everything else is left exactly as in the icon, so the picture and the
// icon are plainly the same character.
const std::array<PixelChange, 6> hamster_picture_changes = {{
    {10, 10, 'L'}, {11, 10, 'L'},                               // the top of the eye, sparkle and all, turns to fur
    {9, 12, 'K'}, {10, 12, 'L'}, {11, 12, 'L'}, {12, 12, 'K'}, // its bottom too, between the arch's two feet
}};

} // namespace pomrick::art
