#include "program.h"

#include "about/about.h"
#include "display/display_sequence.h"
#include "form/form.h"
#include "form/form_widgets.h"
#include "form/reachable_dialog.h"

#include <QEvent>
#include <QTimer>

namespace pomrick {
namespace {

// Once the main window has been painted for the first time and that picture
// has had time to reach the screen, what the first hamster display needs is
// made ready on the main window's screen while the user types.
class PrepareAfterFirstPaint : public QObject {
public:
    PrepareAfterFirstPaint(QWidget *main, std::shared_ptr<hamster_display> display)
        : QObject(main), main(main), display(std::move(display))
    {
        main->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            main->removeEventFilter(this);
            QTimer::singleShot(200, main, [main = main, display = display] { display->prepare(main->screen()); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget *main;
    std::shared_ptr<hamster_display> display;
};

} // namespace

std::unique_ptr<percent> make_main_window(std::function<void()> end_program)
{
    // The one hamster display, kept as long as the main window's commands
    // that use it.
    auto display = std::make_shared<hamster_display>();
    percent::Actions actions;
    // The display is handed the count and the species to show; it never
    // reads them back out of the main window.
    actions.show_hamsters = [display](std::int16_t vham, std::int16_t ham_weight, QScreen *screen) {
        display->show_hamsters(vham, ham_weight, screen);
    };
    actions.show_count = [display](std::int16_t vham) { display->show_count(vham); };
    actions.show_about = [](QWidget &main) {
        // The box has no owner window; the window system is told that it
        // belongs to the main window, so that it stays above the window it
        // blocks.
        about box;
        form::exec_reachable(box, &main);
#ifdef Q_OS_WASM
        // A browser hands the keyboard back to no window once the box has
        // gone; the main window takes it back.
        main.activateWindow();
#endif
    };
    actions.end_program = std::move(end_program);
    auto window = std::make_unique<percent>(std::move(actions));
    new PrepareAfterFirstPaint(window.get(), std::move(display));
    return window;
}

std::unique_ptr<percent> show_main_window(const std::function<std::unique_ptr<percent>()> &make)
{
    std::unique_ptr<percent> window;
    {
        const form::DeferredFitting fitting;
        window = make();
        // In its own state, not the platform's default for a new window,
        // which in a browser is full screen.
        window->setVisible(true);
    }
    form::prepare_glyphs(*window);
    return window;
}

} // namespace pomrick
