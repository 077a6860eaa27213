#pragma once

#include <cmath>

namespace pomrick::form {

// Window layouts are written in twips; 15 twips make one logical pixel.
inline constexpr int twips_per_pixel = 15;

constexpr int px(int twips)
{
    // Round half away from zero, so 1094 twips (72.93 px) lands on 73.
    return twips >= 0 ? (twips + twips_per_pixel / 2) / twips_per_pixel
                      : -((-twips + twips_per_pixel / 2) / twips_per_pixel);
}

} // namespace pomrick::form
