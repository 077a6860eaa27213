#pragma once

#include <functional>

class QWidget;

namespace pomrick::form {

// Runs `act`, which hides `window` or takes it down, once the window system
// has shown the window's last frame, and returns after it has run.
//
// Qt 6.4.2's Wayland platform (the one Debian 12 ships; mended in 6.4.3)
// asks the compositor to say when each frame it commits has been shown,
// and hears the answer on a thread of its own. Hiding a window drops the
// question on the main thread, without the lock that thread takes; if the
// answer is being handled at that instant, one object is destroyed twice
// and libwayland aborts the program. A window whose last frame has been
// shown has no question outstanding, so nothing can meet it there.
//
// The wait is one frame; user input meanwhile waits with it, so nothing
// the user does reaches the window halfway. Where the compositor stops
// showing the window meanwhile, the wait ends after the same tenth of a
// second as Qt's own wait for a frame. For a window not shown at all (one
// whose place a desktop's own dialog takes), elsewhere than on Wayland, and
// with a Qt that needs none of this, `act` runs at once.
void when_presented(QWidget &window, const std::function<void()> &act);

// Hides `window` as above.
void hide_presented(QWidget &window);

// A dialog that closes as above, where it closes through done(): the
// program's own dialogs do, and so does Qt's file chooser, by any of its
// buttons, keys or its close box. (Qt 6.4's message box closes from its
// buttons by a private path.)
template <class Dialog> class PresentedDialog : public Dialog {
public:
    using Dialog::Dialog;

    void done(int result) override
    {
        when_presented(*this, [this, result] { Dialog::done(result); });
    }
};

// Whether windows are on Wayland, where a compositor decides much that an
// X11 window manager lets a client do itself.
bool on_wayland();

} // namespace pomrick::form
