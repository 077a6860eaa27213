#include "form/presented.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace pomrick::form {
namespace {

// Qt's own wait for a frame before it takes a window for unexposed.
constexpr int frame_wait_ms = 100;

bool frame_answer_races_hiding()
{
    static const bool races = on_wayland() && QLibraryInfo::version() < QVersionNumber(6, 4, 3);
    return races;
}

// Runs the act the first time the window is told that it may draw again,
// which Qt's Wayland platform does only once the last frame's answer has
// been handled; or when the wait is over.
class AtNextFrame : public QObject {
public:
    AtNextFrame(QWindow &window, const std::function<void()> &act, QEventLoop &loop)
        : window(&window), act(act), loop(loop)
    {
        window.installEventFilter(this);
        QTimer::singleShot(frame_wait_ms, this, [this] { run(); });
        window.requestUpdate();
    }

    ~AtNextFrame() override
    {
        if (window)
            window->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Run inside the delivery, before the window can draw and commit a
        // frame of its own again. Qt's frame thread sends this on its way
        // while it still holds the window's frame lock; asking for the next
        // frame takes that lock, so once the request returns, the thread
        // has let go of the window, and hiding or destroying the window
        // cannot pull its lock out from under it.
        if (watched == window && event->type() == QEvent::UpdateRequest) {
            window->requestUpdate();
            run();
        }
        return false;
    }

private:
    void run()
    {
        if (ran)
            return;
        ran = true;
        act();
        loop.quit();
    }

    QPointer<QWindow> window;
    const std::function<void()> &act;
    QEventLoop &loop;
    bool ran = false;
};

} // namespace

bool on_wayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void when_presented(QWidget &window, const std::function<void()> &act)
{
    QWindow *handle = window.windowHandle();
    if (!frame_answer_races_hiding() || !handle || !handle->isVisible() || !handle->isExposed()) {
        act();
        return;
    }
    QEventLoop loop;
    AtNextFrame at_next_frame(*handle, act, loop);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void hide_presented(QWidget &window)
{
    when_presented(window, [&window] { window.hide(); });
}

} // namespace pomrick::form
