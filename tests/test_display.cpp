#include "display/ham_count.h"
#include "display/ham_count_view.h"
#include "core/species.h"
#include "measure/percent.h"
#include "form/presented.h"
#include "program.h"

#include "display_cycle.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "platform_theme.h"

#include "image_checks.h"

using namespace pomrick;
using pomrick::testing::painted_bounds;

namespace {

template <class T>
QList<T *> top_level()
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w))
            found.append(t);
    return found;
}

// Wayland lets no client read back what its windows show, and only a client
// with the keyboard focus set the clipboard (headless weston gives none).
using form::on_wayland;

// Under Wine an X window manager places the Windows program's windows, and
// it gives a full-screen window its screen's size back, as a Wayland
// compositor does.
bool under_wine()
{
#ifdef Q_OS_WIN
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
#endif
}

// What a window shows on screen, read back from the window system.
QImage on_screen(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool cell_is_empty(const QImage &image, int column, int row, QRgb background)
{
    return painted_bounds(image.copy(10 + 40 * column, 10 + 40 * row, 40, 40), background).isNull();
}

// The main window as the program wires it, after a calculation.
struct Main {
    std::unique_ptr<percent> owner = make_main_window([] {});
    percent &w = *owner;
    explicit Main(const char *weight = "50", QRadioButton *percent::*species = &percent::golden)
    {
        (w.*species)->setChecked(true);
        w.tall_text->setText("160");
        w.weight_text->setText(weight);
        w.fat_text->setText("25");
        w.go->click();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

// What the display shows while its dialog is up.
struct Seen {
    bool main_visible = true;
    bool canvas_visible = false;
    bool dialog_visible = false;
    bool dialog_modal = false;
    bool dialog_over_canvas = false;
    QString counter;
    QImage picture;
    QImage copied; // what Ctrl+C put on the clipboard
    QString description;
};

// Presses view, and once the count dialog is up over its one canvas, does
// `act` with both (from inside the dialog's modal loop).
void with_display_up(percent &main, const std::function<void(ham_count *, ham_count_view *)> &act)
{
    QTimer poll;
    testing::when_modal<ham_count>(
        poll, [&](ham_count *dialog) { act(dialog, top_level<ham_count_view>().front()); },
        [] { return top_level<ham_count_view>().size() == 1; });
    main.view->click();
}

// Presses view, looks at the windows once the dialog is up, then closes it by
// `path`. Returns what was seen.
Seen run_display(percent &main, const QString &path)
{
    Seen seen;
    with_display_up(main, [&](ham_count *dialog, ham_count_view *canvas) {
        seen.main_visible = main.isVisible();
        seen.canvas_visible = canvas->isVisible();
        seen.dialog_visible = dialog->isVisible();
        seen.dialog_modal = dialog->isModal();
        seen.dialog_over_canvas = dialog->windowHandle()->transientParent() == canvas->windowHandle();
        seen.counter = dialog->counter->text();
        seen.picture = canvas->picture();
        seen.description = dialog->accessibleDescription();
        if (!on_wayland()) {
            QApplication::clipboard()->clear();
            QTest::keyClick(dialog->ham_count_ok, Qt::Key_C, Qt::ControlModifier); // OK has the focus
            seen.copied = QApplication::clipboard()->image();
        }
        if (path == "OK")
            QTest::mouseClick(dialog->ham_count_ok, Qt::LeftButton);
        else if (path == "Enter")
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (path == "Space")
            QTest::keyClick(dialog->ham_count_ok, Qt::Key_Space);
        else // the close box and Alt+F4 both ask the window to close
            dialog->close();
    });
    return seen;
}

} // namespace

class TestDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(testing::requested_theme_loaded());
        // Qt's own file dialog, which the test can answer, rather than a
        // platform theme's.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    void canvas_covers_the_screen_in_the_background_colour();
    void canvas_draws_the_grid_of_the_chosen_species_data();
    void canvas_draws_the_grid_of_the_chosen_species();
    void no_hamster_leaves_only_the_background_data();
    void no_hamster_leaves_only_the_background();
    void a_size_change_repaints_the_stated_count();
    void canvas_follows_the_background_it_is_given();
    void a_canvas_too_narrow_for_a_cell_draws_nothing();
    void count_dialog_states_the_count_data();
    void count_dialog_states_the_count();
    void count_dialog_ignores_escape();
    void every_closing_path_ends_the_display_data();
    void every_closing_path_ends_the_display();
    void a_second_display_follows_at_once();
    void the_main_window_steps_aside_in_order();
    void ctrl_s_saves_the_picture_data();
    void ctrl_s_saves_the_picture();
    void a_picture_that_cannot_be_saved_is_said_so();
};

void TestDisplay::canvas_covers_the_screen_in_the_background_colour()
{
    ham_count_view canvas;
    canvas.show_hamsters(104, 120, QGuiApplication::primaryScreen());
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(canvas.geometry(), screen);
    QCOMPARE(canvas.picture().size(), screen.size());
    QVERIFY(canvas.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(canvas.windowType(), Qt::Tool); // no task-bar entry
    QCOMPARE(canvas.cursor().shape(), Qt::WaitCursor);
    const QRgb base = canvas.palette().color(QPalette::Base).rgb();
    QCOMPARE(canvas.picture().pixel(screen.width() - 1, screen.height() - 1), base);
    // What the window shows is its picture, on screen and when grabbed.
    if (!on_wayland())
        QCOMPARE(on_screen(canvas), canvas.picture());
    QCOMPARE(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), canvas.picture());
}

void TestDisplay::canvas_draws_the_grid_of_the_chosen_species_data()
{
    QTest::addColumn<int>("vham");
    QTest::addColumn<int>("ham_weight");
    QTest::addColumn<QRgb>("pixel_5_20");
    // 50 kg at 25 %: 104 golden, 313 Djungarian, 417 Roborovski hamsters.
    QTest::newRow("golden") << 104 << 120 << qRgb(128, 128, 0);
    QTest::newRow("Djungarian") << 313 << 40 << qRgb(128, 128, 128);
    QTest::newRow("Roborovski") << 417 << 30 << qRgb(128, 128, 0);
}

void TestDisplay::canvas_draws_the_grid_of_the_chosen_species()
{
    QFETCH(int, vham);
    QFETCH(int, ham_weight);
    QFETCH(QRgb, pixel_5_20);
    ham_count_view canvas;
    canvas.show_hamsters(std::int16_t(vham), std::int16_t(ham_weight), QGuiApplication::primaryScreen());
    const QImage &image = canvas.picture();
    const QRgb base = canvas.palette().color(QPalette::Base).rgb();
    const GridLayout grid = canvas.layout();
    QCOMPARE(grid.total_ham, vham);
    QCOMPARE(grid.hamnum_w1, (image.width() - 10) / 40);
    // The first hamster's pixels, and the cell after the last one stays empty.
    QCOMPARE(painted_bounds(image.copy(0, 0, 50, 50), base), QRect(QPoint(14, 11), QPoint(38, 40)));
    QCOMPARE(image.pixel(10 + 5, 10 + 20), pixel_5_20);
    const int last = vham - 1;
    const int rows_visible = (image.height() - 11) / 40;
    if (last / grid.hamnum_w1 < rows_visible) {
        QVERIFY(!cell_is_empty(image, last % grid.hamnum_w1, last / grid.hamnum_w1, base));
        QVERIFY(cell_is_empty(image, (last + 1) % grid.hamnum_w1, (last + 1) / grid.hamnum_w1, base));
    }
}

void TestDisplay::no_hamster_leaves_only_the_background_data()
{
    QTest::addColumn<int>("vham");
    QTest::addColumn<int>("ham_weight");
    QTest::newRow("no hamster") << 0 << 120;
    QTest::newRow("a weight of no species") << 104 << 100;
}

void TestDisplay::no_hamster_leaves_only_the_background()
{
    QFETCH(int, vham);
    QFETCH(int, ham_weight);
    ham_count_view canvas;
    canvas.show_hamsters(std::int16_t(vham), std::int16_t(ham_weight), QGuiApplication::primaryScreen());
    QVERIFY(painted_bounds(canvas.picture(), canvas.palette().color(QPalette::Base).rgb()).isNull());
}

void TestDisplay::a_size_change_repaints_the_stated_count()
{
    ham_count_view canvas;
    canvas.show_hamsters(104, 120, QGuiApplication::primaryScreen());
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.setWindowState(Qt::WindowNoState);
    const QRgb base = canvas.palette().color(QPalette::Base).rgb();
    // What the window shows, as the window system has it where it can be
    // read back.
    const auto shown = [&] {
        return (on_wayland() ? canvas.grab().toImage() : on_screen(canvas)).convertToFormat(QImage::Format_RGB32);
    };
    // Cells per row at each width; the sizes follow one another on the same
    // canvas: narrower, wider, then between.
    const struct {
        int width, per_row;
    } sizes[] = {{640, 15}, {1024, 25}, {800, 19}};
    for (const auto &[width, per_row] : sizes) {
        const QByteArray at = QByteArray::number(width) + " wide, cell ";
        canvas.setGeometry(0, 0, width, 480);
        // Once the canvas has repainted at its new size: hamster k (from 0)
        // in row k / per_row and column k % per_row, all 104 of them, and no
        // other cell painted.
        QTRY_COMPARE(shown().size(), QSize(width, 480));
        // The cell below the first of the last row is empty then: a window
        // not shown yet grabs black, which has every cell painted.
        QTRY_VERIFY(!cell_is_empty(shown(), 103 % per_row, 103 / per_row, base)
                    && cell_is_empty(shown(), 0, 103 / per_row + 1, base));
        const QImage image = shown();
        for (int row = 0; 10 + 40 * row + 40 <= 480; ++row)
            for (int column = 0; 10 + 40 * column + 40 <= width; ++column) {
                const bool hamster = column < per_row && row * per_row + column < 104;
                QVERIFY2(cell_is_empty(image, column, row, base) != hamster,
                         at + QByteArray::number(column) + "," + QByteArray::number(row));
            }
    }
    // Getting the canvas ready for a display to come, as the program does a
    // moment after its main window first appears, leaves a canvas on screen
    // as it is, even when a user was quicker than that moment.
    canvas.prepare(QGuiApplication::primaryScreen());
    QCOMPARE(canvas.size(), QSize(800, 480));
    QCOMPARE(canvas.picture().size(), QSize(800, 480));
}

void TestDisplay::canvas_follows_the_background_it_is_given()
{
    qApp->setStyleSheet(QStringLiteral("QWidget { background: #202020; }"));
    ham_count_view canvas;
    canvas.show_hamsters(0, 120, QGuiApplication::primaryScreen());
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    const QImage image = canvas.picture();
    const QImage shown = on_screen(canvas);
    qApp->setStyleSheet(QString());
    QCOMPARE(image.size(), canvas.size());
    QVERIFY(painted_bounds(image, qRgb(0x20, 0x20, 0x20)).isNull());
    if (!on_wayland()) {
        QCOMPARE(shown.size(), canvas.size());
        QVERIFY(painted_bounds(shown, qRgb(0x20, 0x20, 0x20)).isNull());
    }
}

void TestDisplay::a_canvas_too_narrow_for_a_cell_draws_nothing()
{
    ham_count_view canvas;
    canvas.show_hamsters(104, 120, QGuiApplication::primaryScreen());
    canvas.setWindowState(Qt::WindowNoState);
    canvas.setGeometry(0, 0, 45, 300);
    QTRY_COMPARE(canvas.picture().width(), 45);
    QCOMPARE(canvas.layout().hamnum_w1, 0);
    QVERIFY(painted_bounds(canvas.picture(), canvas.palette().color(QPalette::Base).rgb()).isNull());
}

void TestDisplay::count_dialog_states_the_count_data()
{
    QTest::addColumn<int>("vham");
    QTest::addColumn<QString>("text");
    QTest::newRow("104") << 104 << "あなたの中のはむちゃんたち 104匹 です(^-^)。";
    QTest::newRow("none") << 0 << "あなたの中のはむちゃんたち 0匹 です(^-^)。";
    QTest::newRow("many digits") << 32767 << "あなたの中のはむちゃんたち 32767匹 です(^-^)。";
}

void TestDisplay::count_dialog_states_the_count()
{
    QFETCH(int, vham);
    QFETCH(QString, text);
    ham_count dialog{std::int16_t(vham), {}};
    QCOMPARE(dialog.counter->text(), text);
    QCOMPARE(dialog.size(), QSize(400, 101));
    QCOMPARE(dialog.counter->text_box().topLeft(), QPoint(16, 16)); // grows to the right only
    QCOMPARE(dialog.counter->text_box().width(), dialog.counter->fontMetrics().horizontalAdvance(text));
    QCOMPARE(dialog.ham_count_ok->geometry(), QRect(160, 56, 73, 33));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ポムリック"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void TestDisplay::count_dialog_ignores_escape()
{
    ham_count dialog(104, {});
    bool still_open = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        still_open = dialog.isVisible();
        dialog.ham_count_ok->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(still_open);
}

void TestDisplay::every_closing_path_ends_the_display_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"OK", "Enter", "Space", "close box"})
        QTest::newRow(path) << path;
}

void TestDisplay::every_closing_path_ends_the_display()
{
    QFETCH(QString, path);
    Main main;
    const QPoint place = main.w.pos();
    const QStringList before = {main.w.tall_text->text(), main.w.result->text(), main.w.result2->text(),
                                main.w.ref2_text->text(), main.w.go->text()};

    const Seen seen = run_display(main.w, path);
    QVERIFY(!seen.main_visible);
    QVERIFY(seen.canvas_visible);
    QVERIFY(seen.dialog_visible && seen.dialog_modal && seen.dialog_over_canvas);
    QCOMPARE(seen.counter, QStringLiteral("あなたの中のはむちゃんたち 104匹 です(^-^)。"));
    QVERIFY(!painted_bounds(seen.picture, QApplication::palette().color(QPalette::Base).rgb()).isNull());
    // Ctrl+C copies the canvas as painted, at its logical size, and the
    // dialog says so to a screen reader.
    if (!on_wayland())
        QCOMPARE(seen.copied.convertToFormat(QImage::Format_RGB32), seen.picture);
    QVERIFY(seen.description.contains(QStringLiteral("Ctrl+C")));

    // Back to the main window, unchanged, with nothing of the display left
    // on screen: the dialog gone, the one canvas hidden until the next.
    QVERIFY(main.w.isVisible());
    QCOMPARE(main.w.pos(), place);
    const QList<ham_count_view *> canvases = top_level<ham_count_view>();
    QCOMPARE(canvases.size(), 1);
    QVERIFY(!canvases.front()->isVisible());
    QTRY_VERIFY(top_level<ham_count>().isEmpty());
    const QStringList after = {main.w.tall_text->text(), main.w.result->text(), main.w.result2->text(),
                               main.w.ref2_text->text(), main.w.go->text()};
    QCOMPARE(after, before);
    QVERIFY(main.w.view->isEnabled());
    QCOMPARE(main.w.cursor().shape(), Qt::ArrowCursor);
}

void TestDisplay::a_second_display_follows_at_once()
{
    Main main;
    QCOMPARE(run_display(main.w, "OK").counter, QStringLiteral("あなたの中のはむちゃんたち 104匹 です(^-^)。"));
    main.w.dzungar->click();
    main.w.go->click();
    QCOMPARE(run_display(main.w, "Enter").counter, QStringLiteral("あなたの中のはむちゃんたち 313匹 です(^-^)。"));
    QVERIFY(main.w.isVisible());
}

void TestDisplay::the_main_window_steps_aside_in_order()
{
    // The main window's part of the display, seen from the two steps it
    // hands to the display.
    QStringList steps;
    percent *main = nullptr;
    const auto main_state = [&] {
        return QString::fromLatin1(main->isVisible() ? "main shown" : "main hidden")
               + QString::fromLatin1(main->cursor().shape() == Qt::WaitCursor ? " with hourglass" : " with pointer");
    };
    percent::Actions actions;
    actions.show_hamsters = [&](std::int16_t vham, std::int16_t ham_weight, QScreen *screen) {
        steps << QStringLiteral("canvas %1 of %2 g, %3").arg(vham).arg(ham_weight).arg(main_state());
        QCOMPARE(screen, main->screen());
    };
    actions.show_count = [&](std::int16_t vham) { steps << QStringLiteral("dialog %1, %2").arg(vham).arg(main_state()); };
    percent window(std::move(actions));
    main = &window;
    window.tall_text->setText("160");
    window.weight_text->setText("50");
    window.fat_text->setText("25");
    window.go->click();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint place = window.pos();

    window.view->click();
    steps << main_state();
    QCOMPARE(steps, (QStringList{"canvas 104 of 120 g, main shown with hourglass", "dialog 104, main hidden with pointer",
                                 "main shown with pointer"}));
    QCOMPARE(window.pos(), place);
}

void TestDisplay::ctrl_s_saves_the_picture_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("resized");
    QTest::newRow("a file chosen") << true << false;
    QTest::newRow("cancelled") << false << false;
    // The canvas drawn anew for another size while the dialog is up: what
    // is saved is what is shown now.
    QTest::newRow("after a size change") << true << true;
}

void TestDisplay::ctrl_s_saves_the_picture()
{
    QFETCH(bool, chosen);
    QFETCH(bool, resized);
    if (resized && on_wayland())
        QSKIP("a Wayland compositor gives a full-screen window its output's size back at once");
    if (resized && under_wine())
        QSKIP("under Wine the X window manager gives a full-screen window its screen's size back");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("hamsters.png"));
    Main main;
    QImage shown;
    bool chooser_seen = false, chooser_saves = false;
    QString description;
    ham_count_view *canvas = nullptr;
    // The canvas as shown when the picture is saved.
    const auto on_canvas = [&] { return on_wayland() ? canvas->grab().toImage() : on_screen(*canvas); };

    // The file chooser that Ctrl+S opens over the count dialog: a file is
    // chosen in it, or it is cancelled.
    QTimer chooser_poll;
    const auto answer_chooser = [&](QFileDialog *chooser) {
        chooser_seen = true;
        chooser_saves = chooser->acceptMode() == QFileDialog::AcceptSave;
        shown = on_canvas();
        // As a user would: the name typed in and the save button pressed,
        // or the cancel button.
        if (chosen)
            chooser->selectFile(path);
        const auto role = chosen ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole;
        if (auto *buttons = chooser->findChild<QDialogButtonBox *>())
            for (QAbstractButton *button : buttons->buttons())
                if (buttons->buttonRole(button) == role)
                    QTest::mouseClick(button, Qt::LeftButton);
        // Left open, it would keep the test waiting; closed, the checks
        // below say what went wrong.
        if (chooser->isVisible())
            chooser->reject();
    };
    with_display_up(main.w, [&](ham_count *dialog, ham_count_view *shown_canvas) {
        canvas = shown_canvas;
        if (resized) {
            // Still full screen, as when the screen itself changes size.
            canvas->setGeometry(0, 0, 640, 480);
            QTRY_COMPARE(on_canvas().size(), QSize(640, 480));
        }
        description = dialog->accessibleDescription();
        testing::when_modal<QFileDialog>(chooser_poll, answer_chooser);
        QTest::keyClick(dialog->ham_count_ok, Qt::Key_S, Qt::ControlModifier); // OK has the focus
        QTest::mouseClick(dialog->ham_count_ok, Qt::LeftButton);
    });

    QVERIFY(chooser_seen);
    QVERIFY(chooser_saves);
    QVERIFY(description.contains(QStringLiteral("Ctrl+S")));
    // The display ends as it always does.
    QVERIFY(main.w.isVisible());
    QVERIFY(!top_level<ham_count_view>().front()->isVisible());
    QTRY_VERIFY(top_level<ham_count>().isEmpty());
    if (!chosen) {
        QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    file.close();
    // The file holds the picture the canvas showed, whole, without the
    // dialog: the screen's size, the first golden hamster in its cell.
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved, shown.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(saved.size(), resized ? QSize(640, 480) : QGuiApplication::primaryScreen()->geometry().size());
    QCOMPARE(painted_bounds(saved.copy(0, 0, 50, 50), QApplication::palette().color(QPalette::Base).rgb()),
             QRect(QPoint(14, 11), QPoint(38, 40)));
    QCOMPARE(saved.pixel(15, 30), qRgb(128, 128, 0));
}

void TestDisplay::a_picture_that_cannot_be_saved_is_said_so()
{
    // A dialog holding no picture: writing it fails, as a full disk would
    // make it fail.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("hamsters.png"));
    ham_count dialog(104, QImage());
    QString message;
    // The file chooser gets a name and its save button; the message that
    // follows is read and closed.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *chooser = qobject_cast<QFileDialog *>(modal); chooser && chooser->isVisible()) {
            chooser->selectFile(path);
            if (auto *buttons = chooser->findChild<QDialogButtonBox *>())
                for (QAbstractButton *button : buttons->buttons())
                    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        QTest::mouseClick(button, Qt::LeftButton);
            if (chooser->isVisible())
                chooser->reject();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            message = box->text();
            box->accept();
        }
    });
    QTimer::singleShot(0, &dialog, [&] {
        answer.start();
        QTest::keyClick(dialog.ham_count_ok, Qt::Key_S, Qt::ControlModifier);
        answer.stop();
        dialog.ham_count_ok->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(message, QStringLiteral("絵を保存できませんでした。"));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestDisplay)
#include "test_display.moc"
