#pragma once

#include "form/form.h"
#include "form/form_widgets.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <functional>

class QPushButton;

namespace pomrick {

// The count dialog over the hamster canvas: one sentence with the count,
// `vham`, and an OK button. Every way of closing it ends the display the same
// way. Ctrl+C copies the canvas's picture, as `picture` draws it, to the
// clipboard.
class ham_count : public QDialog {
    Q_OBJECT
public:
    ham_count(std::int16_t vham, std::function<QImage()> picture);

    form::FormLabel *counter;
    QPushButton *ham_count_ok;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Form_Load();
    void ham_count_ok_Click();

    const std::int16_t vham;
    std::function<QImage()> picture;
    form::Form form;
};

} // namespace pomrick
