#include "form/reachable_dialog.h"

#include "form/presented.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace pomrick::form {
namespace {

// Whether `window` has an entry in the task bar to be brought back by.
bool in_task_bar(const QWidget &window)
{
    return window.windowType() == Qt::Window;
}

// Whether a minimised window comes back only as a new one: a Wayland
// compositor neither tells a client that it restored a window nor lets the
// client restore one. X11 window managers restore a window when asked.
bool restores_only_anew()
{
    return on_wayland();
}

// How long a window Qt takes for unexposed is given to be exposed again
// before it counts as minimised where the compositor says nothing. Qt takes
// a window for unexposed once the compositor has not answered its frame for
// a tenth of a second; a compositor that is only slow, on a loaded machine,
// answers later, and Qt then finds the window exposed again.
constexpr int unexposed_grace_ms = 300;

// Keeps one running dialog within the user's reach; see exec_reachable.
class KeepReachable : public QObject {
public:
    KeepReachable(QDialog &dialog, QWidget *owner) : dialog(dialog), owner(owner)
    {
        unexposed_check.setSingleShot(true);
        unexposed_check.setInterval(unexposed_grace_ms);
        connect(&unexposed_check, &QTimer::timeout, this, &KeepReachable::still_unexposed);
        dialog.installEventFilter(this);
        dialog.windowHandle()->installEventFilter(this);
        // A title bar that the toolkit draws itself minimises the window
        // without a word to the widget.
        connect(dialog.windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMinimized)
                noticed_minimised();
        });
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeepReachable::focus_changed);
    }

    int run()
    {
        int result = QDialog::Rejected;
        do {
            shown_anew = false;
            result = dialog.exec();
        } while (shown_anew);
        return result;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &dialog) {
            if (event->type() == QEvent::WindowStateChange && dialog.isMinimized())
                noticed_minimised();
            else if (event->type() == QEvent::Show) {
                exposed = active = been_active = false;
                unexposed_check.stop(); // a check is for one showing
            }
        } else if (event->type() == QEvent::Expose) {
            // A window a Wayland compositor minimises by itself is never
            // said to be minimised; the compositor only stops showing it, and
            // Qt then finds it no longer exposed.
            if (dialog.windowHandle()->isExposed()) {
                exposed = true;
                unexposed_check.stop();
            } else if (std::exchange(exposed, false) && dialog.isVisible() && !hiding) {
                if (restores_only_anew())
                    unexposed_check.start();
                else
                    noticed_minimised();
            }
        }
        return false;
    }

private:
    void still_unexposed()
    {
        if (!dialog.isVisible())
            return; // closed meanwhile
        // A dialog shown anew that the compositor never showed, nor gave the
        // focus, is kept down with the window it belongs to: the compositor
        // minimised that one too, and says so no more than for the dialog.
        if (!been_active && owner)
            owner_down = true;
        noticed_minimised();
    }

    void noticed_minimised()
    {
        // A Wayland client's minimised state lasts only until the
        // compositor's next word on the window's state, which cannot tell
        // it; so it is noted here.
        minimised = true;
        bring_back_soon();
    }

    // Another window of the program has become the active one. While the
    // dialog runs, every other window is blocked, save the dialog's own
    // popups and the windows that belong to it.
    void focus_changed(QWindow *window)
    {
        if (window == dialog.windowHandle()) {
            active = been_active = true;
            return;
        }
        if (!window || !dialog.isVisible() || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
            return;
        for (const QWindow *w = window; w; w = w->transientParent())
            if (w == dialog.windowHandle())
                return;
        // The user left the dialog for a window it blocks: clicked it, or
        // minimised the dialog where the compositor does not say so.
        if (std::exchange(active, false))
            left = true;
        bring_back_soon();
    }

    // Once the event that asked for it has been handled, and once however
    // many asked.
    void bring_back_soon()
    {
        if (pending)
            return;
        pending = true;
        QTimer::singleShot(0, this, &KeepReachable::bring_back);
    }

    void bring_back()
    {
        pending = false;
        if (!dialog.isVisible())
            return; // closed meanwhile
        if (owner && owner->isMinimized()) {
            if (in_task_bar(*owner))
                return; // both went down together, and come back together
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        }
        const bool gone = std::exchange(minimised, false) || dialog.isMinimized();
        if (gone)
            dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
        const bool owner_too = std::exchange(owner_down, false) && owner;
        if (owner_too && in_task_bar(*owner))
            return; // as above; the dialog comes back with its owner
        // A Wayland compositor may refuse a client's own request to activate
        // a window; a new window that belongs to the active one it focuses.
        if ((gone || std::exchange(left, false)) && restores_only_anew()) {
            // Hiding ends the dialog's modal loop, which run() enters again,
            // showing the dialog as a new window.
            shown_anew = true;
            hiding = true;
            dialog.hide();
            hiding = false;
            // A compositor shows no window that belongs to a minimised one,
            // and restores none for a client; the owner too comes back as a
            // new window, before the dialog.
            if (owner_too) {
                hide_presented(*owner);
                owner->show();
            }
            return;
        }
        dialog.raise();
        dialog.activateWindow();
    }

    QDialog &dialog;
    QPointer<QWidget> owner;
    bool pending = false; // a bring_back is queued
    bool minimised = false; // since the last bring_back
    bool shown_anew = false; // hidden by bring_back, to be shown again
    bool hiding = false; // by bring_back, just now
    bool exposed = false; // since it was last shown
    bool active = false; // since it was last shown
    bool been_active = false; // at all since it was last shown
    bool owner_down = false; // taken down with the dialog, unsaid
    bool left = false; // for a window it blocks, since the last bring_back
    QTimer unexposed_check; // whether an unexposed dialog stays so
};

} // namespace

int exec_reachable(QDialog &dialog, QWidget *owner)
{
    dialog.winId();
    if (owner) {
        owner->winId();
        dialog.windowHandle()->setTransientParent(owner->windowHandle());
    }
    KeepReachable keep(dialog, owner);
    return keep.run();
}

} // namespace pomrick::form
