#include "form/frame_rules.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

namespace pomrick::form {
namespace {

constexpr Qt::WindowStates size_changing = Qt::WindowMaximized | Qt::WindowFullScreen;

bool fixed_size(const QWidget &window)
{
    return window.minimumSize() == window.maximumSize();
}

class FrameRules : public QObject {
public:
    explicit FrameRules(QWidget *window) : QObject(window), window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if ((window->windowState() & size_changing) && fixed_size(*window))
                QTimer::singleShot(0, this, &FrameRules::restore_size);
            break;
        case QEvent::Hide:
            // Hidden by the program, not minimised: the place is still the
            // one the window had on screen.
            if (!event->spontaneous())
                place = window->geometry();
            break;
        case QEvent::Show:
            // Before the window is mapped again.
            if (!event->spontaneous() && place.isValid()) {
                window->setGeometry(place);
                place = QRect();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void restore_size()
    {
        if (window->windowState() & size_changing)
            window->setWindowState(window->windowState() & ~size_changing);
    }

    QWidget *window;
    QRect place; // while hidden by the program
};

} // namespace

void keep_to_frame(QWidget *window)
{
    new FrameRules(window);
}

} // namespace pomrick::form
