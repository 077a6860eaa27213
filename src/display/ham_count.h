#pragma once

#include "form/form_dialog.h"
#include "form/form_widgets.h"

#include <QImage>

#include <cstdint>

class QPushButton;

namespace pomrick {

// The count dialog over the hamster canvas: one sentence with the count,
// `vham`, and an OK button. Every way of closing it ends the display the same
// way. It holds the canvas's picture, `picture`, to share: Ctrl+C copies it
// to the clipboard and Ctrl+S saves it as a PNG file. It stays centred on its
// screen while that changes size.
class ham_count : public form::FormDialog {
    Q_OBJECT
public:
    ham_count(std::int16_t vham, QImage picture);

    // The canvas's picture, once it has been drawn anew.
    void set_picture(QImage picture) { this->picture = std::move(picture); }

    form::FormLabel *counter;
    QPushButton *ham_count_ok;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Form_Load();
    void ham_count_ok_Click();
    void save_picture();

    const std::int16_t vham;
    QImage picture;
};

} // namespace pomrick
