/*
 * Opens and closes a count display a thousand times over one main window and checks after each
 * pass that nothing was left open, leaked or changed. A pass enters inputs, records the window's
 * texts, state and position, runs a display, then compares. The recording has to follow the inputs
 * and precede the display, since the inputs may change the same texts.
 */
#include "display/ham_count_view.h"
#include "display_cycle.h"
#include "program.h"

#include <QtTest>

using namespace pomrick;
using namespace pomrick::testing;

namespace {

// What the main window shows, to compare before and after a display.
QStringList shown(const percent &w)
{
    return {w.tall_text->text(), w.weight_text->text(), w.fat_text->text(), w.result->text(),
            w.result2->text(), w.result3->text(), w.ref1_text->text(), w.ref2_text->text(),
            w.ref3_text->text(), w.go->text(), w.ham_label->text(), QString::number(w.view->isEnabled()),
            QString::number(w.vham), QString::number(w.ham_weight)};
}

// Count dialogs alive, and canvases: one serves every display, hidden
// between them.
int live_dialogs()
{
    int count = 0;
    // Top-level widgets include hidden ones, so a dialog that was closed but not destroyed is
    // still counted.
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<ham_count *>(w) != nullptr;
    return count;
}

int canvases()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<ham_count_view *>(w) != nullptr;
    return count;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void a_thousand_displays_leave_nothing_behind();
};

void TestSoak::a_thousand_displays_leave_nothing_behind()
{
    const std::unique_ptr<percent> owner = make_main_window([] {});
    percent &main = *owner;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    for (int n = 0; n < 1000; ++n) {
        enter_cycle_inputs(main, n);
        // Without an enabled view button there is no display to open; the result text tells why on
        // failure.
        QVERIFY2(main.view->isEnabled(), qPrintable(main.result->text()));
        const QStringList before = shown(main);
        const QPoint place = main.pos();

        // The remainder takes the closing ways in turn, and n identifies the failing pass.
        QVERIFY2(run_display_cycle(main, Closing(n % closing_paths)), qPrintable(QString::number(n)));

        QList<QWidget *> visible;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visible.append(w);
        QCOMPARE(visible, QList<QWidget *>{&main});
        QCOMPARE(shown(main), before);
        QCOMPARE(main.pos(), place);
        QCOMPARE(live_dialogs(), 0);
        QCOMPARE(canvases(), 1);
    }
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
