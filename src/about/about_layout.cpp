#include "about/about_layout.h"

namespace pomrick {
namespace {

using namespace form;
using K = Kind;

// The about box, in twips. Each row: name, kind, container, left, top,
// width, height, tab place, text, settings, tooltip. The two lines together
// make an etched separator, a shadow line with a highlight line below it.
constexpr Control controls[] = {
    {"cmdOK",      K::command, "", 3720, 1320, 1095, 495, 0, "OK", is_default, "OK"},
    {"picIcon",    K::picture, "", 240, 240, 540, 540, 1, ""},
    {"lblTitle",   K::label,   "", 1200, 240, 1290, 270, 2, "ポムリック", auto_size | bold},
    {"lblVersion", K::label,   "", 3120, 240, 120, 270, 3, "", auto_size | bold},
    {"copyright",  K::label,   "", 1200, 600, 3600, 240, 4, "© 2026 Pomrick. All rights reserved.", auto_size | small_font},
    {"web",        K::label,   "", 240, 1320, 2865, 240, 5, "Web: https://pomrick.example.org/", auto_size | small_font},
    {"mail",       K::label,   "", 240, 1560, 2685, 240, 6, "E-mail: hello@pomrick.example.org", auto_size | small_font},
    {"Line1",      K::line,    "", 240, 1080, 4560, 15, -1, ""},
    {"Line2",      K::line,    "", 240, 1094, 4560, 15, -1, "", highlight_colour},
};

} // namespace

const WindowDef about_layout{"バージョン情報", 5040, 1980, controls};

} // namespace pomrick
