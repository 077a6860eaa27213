#include "program.h"

#include "about/about.h"
#include "display/display_sequence.h"

#include <QEvent>
#include <QTimer>

namespace pomrick {
namespace {

// Once the main window has been painted for the first time and that picture
// has had time to reach the screen, what the first hamster display needs is
// made ready while the user types.
class PrepareAfterFirstPaint : public QObject {
public:
    explicit PrepareAfterFirstPaint(QWidget *main) : QObject(main), main(main) { main->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            main->removeEventFilter(this);
            QTimer::singleShot(200, main, [main = main] { prepare_hamster_display(*main); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget *main;
};

} // namespace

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
    auto window = std::make_unique<percent>(std::move(actions));
    new PrepareAfterFirstPaint(window.get());
    return window;
}

} // namespace pomrick
