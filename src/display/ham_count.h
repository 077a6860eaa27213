#pragma once

#include "form/form.h"
#include "form/form_widgets.h"

#include <QDialog>

class QPushButton;

namespace pomrick {

class percent;

// The count dialog over the hamster canvas: one sentence with the count and
// an OK button. Every way of closing it ends the display the same way.
class ham_count : public QDialog {
    Q_OBJECT
public:
    explicit ham_count(const percent &main);

    form::FormLabel *counter;
    QPushButton *ham_count_ok;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    void ham_count_ok_Click();

    const percent &main;
    form::Form form;
};

} // namespace pomrick
