#pragma once

#include "form/form.h"
#include "form/form_widgets.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pomrick {

// The main window: takes the measurements, shows the hamster count with its
// comment and reference values, and keeps the result that the hamster
// display reads.
class percent : public QWidget {
    Q_OBJECT
public:
    // `end_program` ends the program at once; tests pass their own.
    explicit percent(std::function<void()> end_program = {});

    // The measurement result of the last valid calculation.
    std::int16_t vham = 0;
    std::int16_t ham_weight = 0;

    // Controls, named as in the layout.
    form::FormPicture *ham_picture, *ham_picture1, *ham_picture2, *ham_picture3, *result_box;
    form::FormLabel *Label1, *Label2, *tall, *cm, *weight, *kg, *fat, *percentage, *sex, *age, *ham_label;
    form::FormLabel *result, *result2, *result3;
    form::FormLabel *ref1, *ref1_text, *ref1_lavel, *ref2, *ref2_text, *ref2_lavel, *ref3, *ref3_text, *ref3_lavel;
    form::FormFrame *data, *ham_frame1, *ref;
    QWidget *ham_frame2, *sex_frame, *age_frame;
    QLineEdit *tall_text, *weight_text, *fat_text;
    QRadioButton *woman, *man, *under, *over, *golden, *dzungar, *robo;
    QPushButton *go, *view, *clear, *end;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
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
    void recal2();
    void show_species(const char *label, form::FormPicture *picture);

    form::Form form;
    std::function<void()> end_program;
    bool shown_before = false;
};

} // namespace pomrick
