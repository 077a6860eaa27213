#pragma once

#include <span>

class QWidget;

namespace pomrick::form {

class Form;

// Gives a window the default and cancel buttons of its form, the same under
// every platform theme: Enter presses the focused command button or else the
// default button, Escape presses the cancel button or, where the window has
// none, does nothing at all (a dialog is not closed by it).
void install_button_keys(QWidget *window, std::span<QWidget *const> controls, const Form *form);

} // namespace pomrick::form
