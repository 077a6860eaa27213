// Draws the windows as the desktop build shows them, for the browser test to
// compare the page with (tests/web/test_page.mjs):
//
//   web_reference DIR
//
// writes DIR/main.png (the main window as it opens), DIR/main-160-50-25.png
// (after 160, 50 and 25 typed into it, one field after another, and Enter)
// DIR/count-104.png (the count dialog for 104 hamsters) and DIR/about.png
// (the about box), each the size of the window's client area, and
// DIR/menu.png, the context menu of an empty text box, in the user's
// language. Run on the offscreen platform in the font the page brings.
#include "about/about.h"
#include "display/ham_count.h"
#include "form/fonts.h"
#include "program.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

bool save(QWidget &window, const QDir &dir, const QString &name)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    const QString path = dir.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "web_reference: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_reference DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const pomrick::Translations translations;
    QApplication::setFont(pomrick::window_fonts().window);

    const auto window = pomrick::make_main_window([] {});
    window->show();
    if (!save(*window, dir, QStringLiteral("main.png")))
        return 1;
    const std::unique_ptr<QMenu> menu(window->weight_text->createStandardContextMenu());
    menu->popup(window->weight_text->mapToGlobal(QPoint()));
    if (!save(*menu, dir, QStringLiteral("menu.png")))
        return 1;
    menu->hide();
    QTest::keyClicks(window->tall_text, QStringLiteral("160"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (!save(*window, dir, QStringLiteral("main-160-50-25.png")))
        return 1;

    // The dialogs as they come up, modal.
    const auto shown_modal = [&dir](QDialog &dialog, const QString &name) {
        bool saved = false;
        QTimer::singleShot(0, &dialog, [&] {
            saved = save(dialog, dir, name);
            dialog.accept();
        });
        dialog.exec();
        return saved;
    };
    pomrick::ham_count count(104, QImage());
    pomrick::about box;
    return shown_modal(count, QStringLiteral("count-104.png")) && shown_modal(box, QStringLiteral("about.png")) ? 0 : 1;
}
