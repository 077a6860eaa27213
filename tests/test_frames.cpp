// What a window system may do to the windows that their frames do not offer:
// minimise a modal dialog, activate a window that a modal dialog blocks,
// maximise a window of fixed size, hand a hidden window back elsewhere. The
// requests are made as a window system or a toolkit-drawn title bar makes
// them: through the native window, not through the widget.
#include "form/fonts.h"
#include "form/form.h"
#include "form/frame_rules.h"
#include "form/presented.h"
#include "form/reachable_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

using namespace pomrick;

namespace {

// A dialog built as the program builds its dialogs: fixed size from its
// table, one default OK button that closes it.
constexpr form::Control ok_only[] = {
    {"ok", form::Kind::command, "", 2400, 840, 1095, 495, 0, "OK", form::is_default},
};
const form::WindowDef ok_dialog{"reach", 6000, 1515, ok_only};

class OkDialog : public QDialog {
public:
    OkDialog() : form(this, ok_dialog, window_fonts())
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        connect(ok(), &QPushButton::clicked, this, &QDialog::accept);
    }
    QPushButton *ok() const { return form.get<QPushButton>("ok"); }

private:
    form::Form form;
};

bool shown_and_modal(const QDialog &dialog)
{
    return dialog.isVisible() && !dialog.isMinimized() && QApplication::activeModalWidget() == &dialog;
}

// Runs `dialog` through exec_reachable over `owner`; once it is up, does
// `act`, then, once `settled` holds, presses OK. Returns what exec_reachable
// returned, or -1 if `settled` never held (the dialog is then closed).
int run(OkDialog &dialog, QWidget *owner, const std::function<void()> &act, const std::function<bool()> &settled)
{
    bool acted = false;
    QTimer poll;
    poll.setInterval(10);
    QElapsedTimer waited;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!acted) {
            if (!shown_and_modal(dialog))
                return;
            acted = true;
            waited.start();
            act();
            return;
        }
        if (settled()) {
            poll.stop();
            dialog.ok()->click();
        } else if (waited.elapsed() > 5000) {
            poll.stop();
            dialog.done(-1);
        }
    });
    poll.start();
    return form::exec_reachable(dialog, owner);
}

using form::on_wayland;

// Counts the times a widget is shown by the program.
struct ShowCounter : QObject {
    explicit ShowCounter(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            ++count;
        return false;
    }
    int count = 0;
};

// A fixed-size window as the form layer makes one.
struct FixedWindow {
    QWidget w;
    FixedWindow()
    {
        w.setFixedSize(626, 369);
        form::keep_to_frame(&w);
        w.setGeometry(QRect(QPoint(200, 150), w.size()));
        w.show();
    }
};

} // namespace

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void minimised_dialog_comes_back_data();
    void minimised_dialog_comes_back();
    void closing_ends_it_at_once_data();
    void closing_ends_it_at_once();
    void activating_a_blocked_window_activates_the_dialog();
    void owner_minimised_with_it_data();
    void owner_minimised_with_it();
    void fixed_window_keeps_its_size_data();
    void fixed_window_keeps_its_size();
    void resizable_window_may_maximise();
    void hidden_window_comes_back_in_place();
};

void TestFrames::minimised_dialog_comes_back_data()
{
    QTest::addColumn<bool>("by_title_bar");
    // Qt's own Wayland title bar minimises the native window; an X11
    // window manager changes the window's state, which the widget hears of.
    QTest::newRow("by a toolkit title bar") << true;
    QTest::newRow("by the window manager") << false;
}

void TestFrames::minimised_dialog_comes_back()
{
    QFETCH(bool, by_title_bar);
    OkDialog dialog;
    ShowCounter shows(dialog);
    int times = 0;
    const int result = run(
        dialog, nullptr,
        [&] {
            shows.count = 0;
            if (by_title_bar)
                dialog.windowHandle()->setWindowState(Qt::WindowMinimized);
            else
                dialog.setWindowState(Qt::WindowMinimized);
        },
        [&] {
            // A Wayland client is never told that its window is minimised
            // or not: there the dialog must have been shown anew.
            return shown_and_modal(dialog) && (!on_wayland() || shows.count > 0) && ++times > 3;
        });
    // Back on screen, still modal, and its OK still the one that closes it.
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void TestFrames::closing_ends_it_at_once_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"OK", "close box", "Alt+F4"})
        QTest::newRow(path) << path;
}

void TestFrames::closing_ends_it_at_once()
{
    QFETCH(QString, path);
    OkDialog dialog;
    int shows = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!shown_and_modal(dialog))
            return;
        ++shows;
        if (shows > 1) {
            dialog.done(-1); // shown again after closing: a fault
            return;
        }
        if (path == "OK")
            dialog.ok()->click();
        else if (path == "close box")
            dialog.close();
        else
            dialog.windowHandle()->close(); // what a window manager does on Alt+F4
    });
    poll.start();
    const int result = form::exec_reachable(dialog, nullptr);
    QCOMPARE(result, path == "OK" ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(shows, 1);
}

void TestFrames::activating_a_blocked_window_activates_the_dialog()
{
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    OkDialog dialog;
    const int result = run(
        dialog, &owner,
        [&] {
            QVERIFY(dialog.windowHandle()->transientParent() == owner.windowHandle());
            // A click on the blocked window makes the window system
            // activate it.
            owner.windowHandle()->requestActivate();
            QTRY_VERIFY(QGuiApplication::focusWindow() == owner.windowHandle() || dialog.isActiveWindow());
        },
        [&] { return dialog.isActiveWindow() && QGuiApplication::focusWindow() == dialog.windowHandle(); });
    QCOMPARE(result, int(QDialog::Accepted));
}

void TestFrames::owner_minimised_with_it_data()
{
    QTest::addColumn<bool>("owner_in_task_bar");
    QTest::addColumn<bool>("back");
    // A canvas without a task-bar entry could never be brought back by the
    // user: both come back. A main window can: both wait for the user.
    QTest::newRow("no task-bar entry") << false << true;
    QTest::newRow("in the task bar") << true << false;
}

void TestFrames::owner_minimised_with_it()
{
    QFETCH(bool, owner_in_task_bar);
    QFETCH(bool, back);
    QWidget owner(nullptr, owner_in_task_bar ? Qt::Window : Qt::Tool);
    owner.resize(300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    OkDialog dialog;
    int quiet_turns = 0;
    const int result = run(
        dialog, &owner,
        [&] {
            // As window managers do, which take a window's dialogs along.
            owner.setWindowState(owner.windowState() | Qt::WindowMinimized);
            dialog.setWindowState(Qt::WindowMinimized);
        },
        [&] {
            if (back)
                return shown_and_modal(dialog) && !owner.isMinimized();
            // Left alone: still both minimised a while later.
            return owner.isMinimized() && dialog.isMinimized() && ++quiet_turns > 20;
        });
    QCOMPARE(result, int(QDialog::Accepted));
}

void TestFrames::fixed_window_keeps_its_size_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("maximised") << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << int(Qt::WindowFullScreen);
}

void TestFrames::fixed_window_keeps_its_size()
{
    QFETCH(int, state);
    FixedWindow fixed;
    QVERIFY(QTest::qWaitForWindowExposed(&fixed.w));
    // What the maximise button of a toolkit-drawn title bar asks for.
    fixed.w.windowHandle()->setWindowState(Qt::WindowState(state));
    QTRY_COMPARE(fixed.w.windowState(), Qt::WindowStates(Qt::WindowNoState));
    QTRY_COMPARE(fixed.w.windowHandle()->windowState(), Qt::WindowNoState);
    QCOMPARE(fixed.w.size(), QSize(626, 369));
}

void TestFrames::resizable_window_may_maximise()
{
    QWidget window;
    window.resize(300, 200);
    form::keep_to_frame(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.windowHandle()->setWindowState(Qt::WindowMaximized);
    QTRY_COMPARE(window.windowState(), Qt::WindowStates(Qt::WindowMaximized));
    QTest::qWait(100);
    QCOMPARE(window.windowState(), Qt::WindowStates(Qt::WindowMaximized));
}

void TestFrames::hidden_window_comes_back_in_place()
{
    FixedWindow fixed;
    QVERIFY(QTest::qWaitForWindowExposed(&fixed.w));
    const QRect place = fixed.w.geometry();
    for (int time = 0; time < 3; ++time) {
        fixed.w.hide();
        // Some X11 window managers hand a hidden window back at the place
        // of its frame, a title bar higher, and Qt takes that for the
        // window's place.
        fixed.w.move(place.topLeft() - QPoint(0, 37));
        fixed.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixed.w));
        QCOMPARE(fixed.w.geometry(), place);
    }
}

QTEST_MAIN(TestFrames)
#include "test_frames.moc"
