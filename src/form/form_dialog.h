#pragma once

#include "form/form.h"
#include "form/presented.h"

#include <QDialog>
#include <QIcon>

namespace pomrick::form {

// What the program's dialogs have in common: built from a layout table in
// the window fonts (window_fonts()), a fixed dialog frame with the system menu and the close
// box (no minimise or maximise box), a window icon, and, each time the
// program shows it, centred on its screen with the focus on the first tab
// stop. It closes once the window system has shown its last frame (see
// when_presented).
class FormDialog : public PresentedDialog<QDialog> {
    Q_OBJECT
public:
    FormDialog(const WindowDef &def, const QIcon &icon);

    // Keeps the dialog centred, and so wholly on screen, while it is up and
    // its screen changes size, or it moves to another screen.
    void keep_centred() { keeps_centred = true; }

protected:
    void showEvent(QShowEvent *e) override;

    Form form;

private:
    void follow_screen(QScreen *screen);

    bool keeps_centred = false;
    QMetaObject::Connection screen_followed[2];
};

} // namespace pomrick::form
