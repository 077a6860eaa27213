// Closing a window on Wayland waits until the compositor has shown its last
// frame: with Qt 6.4.2, a window hidden while the answer for a frame is
// being handled on Qt's frame thread makes libwayland abort the program.
// Each closing here follows a frame committed just before, as a click on a
// button leaves one. Elsewhere, the window closes at once.
#include "form/form_dialog.h"
#include "form/presented.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QDialog>
#include <QPushButton>
#include <QVersionNumber>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

using namespace pomrick;

namespace {

constexpr form::Control ok_only[] = {
    {"ok", form::Kind::command, "", 2400, 840, 1095, 495, 0, "OK", form::is_default},
};
const form::WindowDef ok_dialog{"closing", 6000, 1515, ok_only};

class OkDialog : public form::FormDialog {
public:
    OkDialog() : FormDialog(ok_dialog, QIcon())
    {
        connect(ok(), &QPushButton::clicked, this, &QDialog::accept);
    }
    QPushButton *ok() const { return form.get<QPushButton>("ok"); }
};

// What reaches a window from the moment it starts closing: "shown" when Qt
// tells it that it may draw again (on Wayland, once the compositor has shown
// its last frame), "hidden" when it is hidden. Seen from the application,
// before any filter of the window's own.
class Closing : public QObject {
public:
    explicit Closing(QWidget &window) : window(window) { qApp->installEventFilter(this); }
    ~Closing() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (seen.contains(QStringLiteral("hidden")))
            return false;
        if (watched == window.windowHandle() && event->type() == QEvent::UpdateRequest)
            seen << QStringLiteral("shown");
        if (watched == &window && event->type() == QEvent::Hide)
            seen << QStringLiteral("hidden");
        return false;
    }

    QWidget &window;
    QStringList seen;
};

bool frames_answered_on_a_thread()
{
    return form::on_wayland() && QLibraryInfo::version() < QVersionNumber(6, 4, 3);
}

} // namespace

class TestPresented : public QObject {
    Q_OBJECT
private slots:
    void closes_after_its_last_frame_is_shown_data();
    void closes_after_its_last_frame_is_shown();
};

void TestPresented::closes_after_its_last_frame_is_shown_data()
{
    // Each row makes a window, and closes it as the program does.
    using Make = std::function<std::unique_ptr<QWidget>()>;
    using Close = std::function<void(QWidget &)>;
    QTest::addColumn<Make>("make");
    QTest::addColumn<Close>("close");
    QTest::newRow("a dialog of the program, by its OK button")
        << Make([] { return std::make_unique<OkDialog>(); })
        << Close([](QWidget &window) { QTest::mouseClick(static_cast<OkDialog &>(window).ok(), Qt::LeftButton); });
    // Qt's own dialogs close through done() as well (a file chooser by any
    // of its buttons); one without a line edit, whose cursor headless
    // weston, which has no keyboard, cannot draw.
    QTest::newRow("a dialog of Qt's own, by Escape")
        << Make([]() -> std::unique_ptr<QWidget> {
               auto dialog = std::make_unique<form::PresentedDialog<QDialog>>();
               dialog->resize(320, 120);
               return dialog;
           })
        << Close([](QWidget &window) { QTest::keyClick(&window, Qt::Key_Escape); });
    QTest::newRow("a window put away")
        << Make([]() -> std::unique_ptr<QWidget> {
               auto window = std::make_unique<QWidget>();
               window->resize(320, 200);
               return window;
           })
        << Close([](QWidget &window) { form::hide_presented(window); });
}

void TestPresented::closes_after_its_last_frame_is_shown()
{
    using Make = std::function<std::unique_ptr<QWidget>()>;
    using Close = std::function<void(QWidget &)>;
    QFETCH(Make, make);
    QFETCH(Close, close);
    const std::unique_ptr<QWidget> window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A frame committed now, whose answer is outstanding when it closes.
    window->repaint();
    Closing closing(*window);
    close(*window);
    QVERIFY(!window->isVisible());
    const QStringList expected = frames_answered_on_a_thread()
        ? QStringList{QStringLiteral("shown"), QStringLiteral("hidden")}
        : QStringList{QStringLiteral("hidden")};
    QCOMPARE(closing.seen, expected);
}

QTEST_MAIN(TestPresented)
#include "test_presented.moc"
