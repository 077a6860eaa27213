#include "display/display_sequence.h"

#include "display/ham_count.h"
#include "display/ham_count_view.h"
#include "form/presented.h"
#include "form/reachable_dialog.h"

namespace pomrick {

hamster_display::hamster_display() = default;
hamster_display::~hamster_display() = default;

ham_count_view &hamster_display::the_canvas()
{
    if (!canvas)
        canvas = std::make_unique<ham_count_view>();
    return *canvas;
}

void hamster_display::prepare(QScreen *screen)
{
    the_canvas().prepare(screen);
}

void hamster_display::show_hamsters(std::int16_t vham, std::int16_t ham_weight, QScreen *screen)
{
    the_canvas().show_hamsters(vham, ham_weight, screen);
}

void hamster_display::show_count(std::int16_t vham)
{
    ham_count_view *canvas = &the_canvas();
    {
        ham_count dialog(vham, canvas->picture());
        dialog.setScreen(canvas->screen());
        // The picture to share is the one on screen, also after the canvas
        // has followed its screen to a new size.
        QObject::connect(canvas, &ham_count_view::picture_changed, &dialog,
                         [&dialog, canvas] { dialog.set_picture(canvas->picture()); });
        // Window managers often stack a full-screen window above ordinary
        // ones; a modal dialog hidden behind a canvas that takes no input
        // would leave the user stuck, so the dialog belongs to the canvas,
        // and comes back whenever it is minimised or the canvas clicked.
        form::exec_reachable(dialog, canvas);
    }
    // Hidden, the canvas shows nothing until the next display draws it anew.
    form::hide_presented(*canvas);
}

} // namespace pomrick
