#pragma once

class QWidget;

namespace pomrick::form {

// Holds a top-level window to what its frame offers, where the window system
// does more than the frame asks for:
// - A window whose size cannot change is never maximised or full screen: a
//   title bar drawn by the toolkit (as on GNOME's Wayland session) offers a
//   maximise button whatever the window asks for, and the request it makes
//   is undone at once.
// - A window the program hides comes back where it was when the program
//   shows it again, wherever it was put meanwhile. Some X11 window managers
//   hand a hidden window back at the place of its frame, and the window
//   would come back that much higher each time. (A window that is to appear
//   somewhere else is placed as it is shown, as the dialogs centre
//   themselves.)
void keep_to_frame(QWidget *window);

} // namespace pomrick::form
