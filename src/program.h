#pragma once

#include "measure/percent.h"

#include <functional>
#include <memory>

namespace pomrick {

// The main window with its commands wired to the hamster display and the
// about box, as the program runs it. `end_program` ends the program at once;
// by default it leaves the event loop.
std::unique_ptr<percent> make_main_window(std::function<void()> end_program = {});

} // namespace pomrick
