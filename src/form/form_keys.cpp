#include "form/form_keys.h"

#include "form/form.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace pomrick::form {
namespace {

// Watches the window and each of its controls, so that Enter and Escape are
// decided here before any control sees them. Some platform themes (GNOME's
// among them) make Enter a key that presses buttons: an option button or a
// group box then takes it for itself and it never reaches the window.
class ButtonKeys : public QObject {
public:
    ButtonKeys(QWidget *window, const Form *form) : QObject(window), form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A focused command button presses itself.
            if (auto *button = qobject_cast<QPushButton *>(watched); button && button->isEnabled())
                return false;
            if (QPushButton *button = form->default_button(); button && button->isEnabled() && button->isVisible())
                button->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (QPushButton *button = form->cancel_button(); button && button->isEnabled())
                button->click();
            return true;
        }
        return false;
    }

private:
    const Form *form;
};

} // namespace

void install_button_keys(QWidget *window, std::span<QWidget *const> controls, const Form *form)
{
    auto *keys = new ButtonKeys(window, form);
    window->installEventFilter(keys);
    for (QWidget *control : controls)
        control->installEventFilter(keys);
}

} // namespace pomrick::form
