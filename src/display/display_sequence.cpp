#include "display/display_sequence.h"

#include "display/ham_count.h"
#include "display/ham_count_view.h"
#include "measure/percent.h"

#include <QWindow>

#include <memory>

namespace pomrick {

void run_hamster_display(percent &main)
{
    main.setCursor(Qt::WaitCursor);
    auto canvas = std::make_unique<ham_count_view>(main);
    canvas->show_over_screen();
    main.hide();
    main.unsetCursor();
    {
        ham_count dialog(main);
        dialog.setScreen(main.screen());
        // Window managers often stack a full-screen window above ordinary
        // ones; a modal dialog hidden behind a canvas that takes no input
        // would leave the user stuck, so the dialog belongs to the canvas.
        dialog.winId();
        dialog.windowHandle()->setTransientParent(canvas->windowHandle());
        dialog.exec();
    }
    canvas.reset();
    main.show();
    main.activateWindow();
}

} // namespace pomrick
