#pragma once

#include "form/form.h"

namespace pomrick {

// The fonts of the program's windows: a Japanese-capable user-interface
// font with 18-pixel lines, its bold form, and a smaller one for the about
// box's contact lines. Each is found once, the first time it is needed.
const form::Fonts &window_fonts();

} // namespace pomrick
