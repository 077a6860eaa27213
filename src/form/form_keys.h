#pragma once

class QWidget;

namespace pomrick::form {

class Form;

// Gives a window the default and cancel buttons of its form: Enter that no
// control took presses the default button, Escape presses the cancel button
// or, where the window has none, does nothing at all (a dialog is not closed
// by it).
void install_button_keys(QWidget *window, const Form *form);

} // namespace pomrick::form
