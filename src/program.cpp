#include "program.h"

#include "about/about.h"
#include "display/display_sequence.h"

namespace pomrick {

std::unique_ptr<percent> make_main_window(std::function<void()> end_program)
{
    percent::Actions actions;
    // The display is handed the count and the species to show; it never
    // reads them back out of the main window.
    actions.show_hamsters = run_hamster_display;
    actions.show_about = [] {
        about box;
        box.exec();
    };
    actions.end_program = std::move(end_program);
    return std::make_unique<percent>(std::move(actions));
}

} // namespace pomrick
