#pragma once

#include <array>
#include <cstdint>

namespace pomrick {

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The classic 16-colour palette in its DOS/BASIC order (index 6 is olive, not
// teal). Every picture and sprite of the program draws with these indices.
inline constexpr std::array<Rgb, 16> palette16 = {{
    {0, 0, 0},       // 0  black        K
    {0, 0, 128},     // 1  navy         B
    {0, 128, 0},     // 2  green        G
    {0, 128, 128},   // 3  teal         C
    {128, 0, 0},     // 4  maroon       R
    {128, 0, 128},   // 5  purple       M
    {128, 128, 0},   // 6  olive        Y
    {192, 192, 192}, // 7  light grey   L
    {128, 128, 128}, // 8  dark grey    D
    {0, 0, 255},     // 9  blue         b
    {0, 255, 0},     // 10 lime         g
    {0, 255, 255},   // 11 cyan         c
    {255, 0, 0},     // 12 red          r
    {255, 0, 255},   // 13 magenta      m
    {255, 255, 0},   // 14 yellow       y
    {255, 255, 255}, // 15 white        W
}};

inline constexpr int transparent = -1;
inline constexpr int not_a_colour = -2;

// The letters used in the pixel grids written in source: upper case for the
// dark half of the palette, lower case for the bright half, '.' for a pixel
// left untouched.
constexpr int colour_for_letter(char letter)
{
    switch (letter) {
    case 'K': return 0;
    case 'B': return 1;
    case 'G': return 2;
    case 'C': return 3;
    case 'R': return 4;
    case 'M': return 5;
    case 'Y': return 6;
    case 'L': return 7;
    case 'D': return 8;
    case 'b': return 9;
    case 'g': return 10;
    case 'c': return 11;
    case 'r': return 12;
    case 'm': return 13;
    case 'y': return 14;
    case 'W': return 15;
    case '.': return transparent;
    default: return not_a_colour;
    }
}

} // namespace pomrick
