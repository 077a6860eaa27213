#include "form/form_dialog.h"

#include "form/fonts.h"

#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace pomrick::form {

FormDialog::FormDialog(const WindowDef &def, const QIcon &icon) : form(this, def, window_fonts())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(icon);
}

void FormDialog::showEvent(QShowEvent *e)
{
    // Shown by the program, not again by the window manager after the
    // window was minimised: that keeps the place the user left it in.
    if (!e->spontaneous()) {
        centre_on_screen(this);
        form.focus_first();
        if (keeps_centred) {
            follow_screen(screen());
            connect(windowHandle(), &QWindow::screenChanged, this, &FormDialog::follow_screen,
                    Qt::UniqueConnection);
        }
    }
    QDialog::showEvent(e);
}

void FormDialog::follow_screen(QScreen *screen)
{
    for (const QMetaObject::Connection &followed : screen_followed)
        disconnect(followed);
    if (!screen)
        return;
    const auto centre = [this] {
        if (isVisible())
            centre_on_screen(this);
    };
    // The area left to windows follows the screen's size, often a moment
    // later, once the panels have moved.
    screen_followed[0] = connect(screen, &QScreen::geometryChanged, this, centre);
    screen_followed[1] = connect(screen, &QScreen::availableGeometryChanged, this, centre);
    centre();
}

} // namespace pomrick::form
