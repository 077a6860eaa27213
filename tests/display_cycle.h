#pragma once

// One display cycle as a user goes through it: calculate, view, close the
// count dialog, back to the main window. Shared by the soak test and the
// memory benchmark, so both go through exactly the same steps.

#include "core/species.h"
#include "display/ham_count.h"
#include "measure/percent.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace pomrick::testing {

// The ways a user can close the count dialog.
enum class Closing { ok_clicked, enter, close_box, alt_f4 };
inline constexpr int closing_paths = 4;

// The inputs of cycle `n`: species in turn, and counts from none at all up
// to the largest one there is (12 % body fat makes a golden hamster count
// equal the weight).
inline void enter_cycle_inputs(percent &main, int n)
{
    static const int counts[] = {0, 12, 104, 1200, 9996, 32760};
    const int count = counts[n % 6];
    QRadioButton *species[] = {main.golden, main.dzungar, main.robo};
    const int s = n % 3;
    species[s]->click();
    main.tall_text->setText(QStringLiteral("160"));
    main.weight_text->setText(count == 0 ? QStringLiteral("0.01")
                                         : QString::number(count * species_table[s].grams / 120.0));
    main.fat_text->setText(QStringLiteral("12"));
    main.go->click();
}

// Starts `poll`, which looks for a shown modal dialog of type Dialog (once
// `ready` also holds) and then, stopped, hands it to `act`. On a busy
// machine a dialog may take a few turns of the event loop to become the
// modal one, so it is looked for until it is there.
template <class Dialog, class Act>
void when_modal(QTimer &poll, Act act, std::function<bool()> ready = [] { return true; })
{
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&poll, act, ready] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !ready())
            return;
        poll.stop();
        act(dialog);
    });
    poll.start();
}

// Presses view and closes the dialog by `closing` once it is up. Returns
// whether the dialog showed up over the canvas.
inline bool run_display_cycle(percent &main, Closing closing)
{
    bool dialog_seen = false;
    QTimer poll;
    when_modal<ham_count>(poll, [&](ham_count *dialog) {
        dialog_seen = true;
        switch (closing) {
        case Closing::ok_clicked: QTest::mouseClick(dialog->ham_count_ok, Qt::LeftButton); break;
        case Closing::enter: QTest::keyClick(dialog, Qt::Key_Return); break;
        case Closing::close_box: dialog->close(); break;
        // What a window manager does on Alt+F4: ask the window to close.
        case Closing::alt_f4: dialog->windowHandle()->close(); break;
        }
    });
    main.view->click();
    return dialog_seen;
}

} // namespace pomrick::testing
