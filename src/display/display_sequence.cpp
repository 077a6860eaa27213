#include "display/display_sequence.h"

#include "display/ham_count.h"
#include "display/ham_count_view.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <memory>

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

// The one canvas of a main window, kept with it and gone with it.
class KeptCanvas : public QObject {
public:
    explicit KeptCanvas(QWidget &main) : QObject(&main) { canvas->winId(); }
    ~KeptCanvas() override { delete canvas; }

    static ham_count_view &of(QWidget &main)
    {
        for (QObject *child : main.children())
            if (auto *kept = dynamic_cast<KeptCanvas *>(child))
                return *kept->canvas;
        return *(new KeptCanvas(main))->canvas;
    }

    // The native window exists from the start, its wait cursor with it.
    ham_count_view *const canvas = new ham_count_view;
};

} // namespace

void prepare_hamster_display(QWidget &main)
{
    KeptCanvas::of(main).prepare(main.screen());
}

void run_hamster_display(QWidget &main, std::int16_t vham, std::int16_t ham_weight)
{
    main.setCursor(Qt::WaitCursor);
    ham_count_view *canvas = &KeptCanvas::of(main);
    canvas->show_hamsters(vham, ham_weight, main.screen());
    main.hide();
    main.unsetCursor();
    {
        ham_count dialog(vham, [canvas] { return canvas->picture(); });
        dialog.setScreen(main.screen());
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
    main.show();
    main.activateWindow();
}

} // namespace pomrick
