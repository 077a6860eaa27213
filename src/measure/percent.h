#pragma once

#include "core/ham_calc.h"
#include "form/form.h"
#include "form/form_widgets.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QLineEdit;
class QScreen;
class QPushButton;
class QRadioButton;

namespace pomrick {

struct Species;

// The main window: takes the measurements, shows the hamster count with its
// comment and reference values, and keeps the result of the last valid
// calculation, which it hands to the hamster display.
class percent : public QWidget {
    Q_OBJECT
public:
    // What the window's commands start, wired by the program; tests pass
    // their own.
    struct Actions {
        // The hamster display, in two steps around the main window's
        // hiding. show_hamsters shows `vham` hamsters of the species that
        // weighs `ham_weight` grams over the whole of `screen`, and returns
        // once they are drawn; show_count then shows the count dialog
        // stating `vham` over them, and returns when it has been closed and
        // the hamsters have gone.
        std::function<void(std::int16_t vham, std::int16_t ham_weight, QScreen *screen)> show_hamsters;
        std::function<void(std::int16_t vham)> show_count;
        // Shows the about box over `main`, and returns when it has been
        // closed.
        std::function<void(QWidget &main)> show_about;
        // Ends the program at once.
        std::function<void()> end_program;
    };

    explicit percent(Actions actions);

    // The measurement result of the last valid calculation.
    std::int16_t vham = 0;
    std::int16_t ham_weight = 0;

    // The controls the window's handlers use, named as in the layout.
    QLineEdit *tall_text, *weight_text, *fat_text;
    QRadioButton *woman, *man, *under, *over, *golden, *dzungar, *robo;
    QPushButton *go, *view, *clear, *end;
    form::FormLabel *result, *result2, *result3, *ref1_text, *ref2_text, *ref3_text, *ham_label;
    form::FormPicture *ham_picture, *ham_picture1, *ham_picture2, *ham_picture3;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // What the window shows, as the four states of its result area.
    enum class State {
        empty,   // nothing calculated, or cleared
        refused, // the request for proper input
        current, // a valid result whose inputs are unchanged; view offered
        stale,   // a valid result whose inputs have changed; go offers to recalculate
    };

    void Form_Load();
    void go_Click();
    void clear_Click();
    void View_Click();
    void end_Click();
    void tall_text_Change() { recal(); }
    void weight_text_Change() { recal(); }
    void fat_text_Change() { recal(); }
    void woman_Click() { recal(); }
    void man_Click() { recal(); }
    void under_Click() { recal(); }
    void over_Click() { recal(); }
    void golden_Click();
    void dzungar_Click();
    void robo_Click();
    void ham_picture_Click();
    void recal();
    void show_species(const Species &species);
    const Species &selected_species() const;

    // Takes the state `next` with the result texts `texts`, and renders it.
    void change_state(State next, const ham_result &texts);
    // The one place the state is written into the widgets: go's caption,
    // tooltip and accessible name, whether view is enabled, the six labels
    // of the result area, ham_label and which species picture shows.
    void render();

    form::Form form;
    Actions actions;
    // The species options and pictures, in the order of the species table.
    std::array<QRadioButton *, 3> species_options;
    std::array<form::FormPicture *, 3> species_pictures;
    State state = State::empty;
    ham_result shown;
    const Species *species_shown = nullptr; // set by Form_Load before anything renders
    bool shown_before = false;
};

} // namespace pomrick
