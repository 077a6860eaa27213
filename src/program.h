#pragma once

#include "measure/percent.h"

#include <functional>
#include <memory>

namespace pomrick {

// The main window with its commands wired to the hamster display and the
// about box, as the program runs it. `end_program` ends the program at once;
// by default it leaves the event loop.
std::unique_ptr<percent> make_main_window(std::function<void()> end_program = {});

// Makes the main window with `make` and shows it as the program starts it:
// the labels are fitted and the glyphs made while the window manager maps
// the window, where the program would otherwise only wait for it, and both
// are done before the window's first paint.
std::unique_ptr<percent> show_main_window(const std::function<std::unique_ptr<percent>()> &make);

#ifdef Q_OS_WASM
// The same in a web page, which the window tells when it is up, what a
// screen reader should say, and that the program has ended.
std::unique_ptr<percent> make_page_window();
#endif

} // namespace pomrick
