#include "form/form_keys.h"

#include "form/form.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace pomrick::form {
namespace {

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
        // A focused command button takes Enter itself and never lets it
        // reach the window, so what arrives here goes to the default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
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

void install_button_keys(QWidget *window, const Form *form)
{
    window->installEventFilter(new ButtonKeys(window, form));
}

} // namespace pomrick::form
