#include "display/display_sequence.h"

#include "display/ham_count.h"
#include "display/ham_count_view.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace pomrick {
namespace {

// Some window managers offer to minimise a dialog whatever it asks for, and
// take its owner, the canvas, along. With the main window hidden, nothing of
// the program would then be left on screen, and the canvas has no task-bar
// entry to bring it back by; so the display comes back at once.
class KeepDisplayShown : public QObject {
public:
    KeepDisplayShown(ham_count_view *canvas, ham_count *dialog) : QObject(dialog), canvas(canvas), dialog(dialog)
    {
        canvas->installEventFilter(this);
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget *>(watched)->isMinimized())
            QTimer::singleShot(0, this, &KeepDisplayShown::restore);
        return false;
    }

private:
    void restore()
    {
        // Back on screen as they were: the canvas still covers the screen.
        for (QWidget *window : {static_cast<QWidget *>(canvas), static_cast<QWidget *>(dialog)})
            if (window->isMinimized())
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        dialog->raise();
        dialog->activateWindow();
    }

    ham_count_view *canvas;
    ham_count *dialog;
};

} // namespace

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
        // would leave the user stuck, so the dialog belongs to the canvas.
        dialog.winId();
        dialog.windowHandle()->setTransientParent(canvas->windowHandle());
        KeepDisplayShown keep(canvas, &dialog);
        dialog.exec();
    }
    // Hidden, the canvas shows nothing until the next display draws it anew.
    canvas->hide();
}

} // namespace pomrick
