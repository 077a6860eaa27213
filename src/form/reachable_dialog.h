#pragma once

class QDialog;
class QWidget;

namespace pomrick::form {

// Runs `dialog` modally, as QDialog::exec does, and returns its result once
// it has been closed: by its own buttons, its close box, Alt+F4 or anything
// else that closes it.
//
// A modal dialog that the user loses leaves every window it blocks deaf to
// input, so while it runs it is kept within reach:
// - Minimised, it comes back at once, as a new window where the window
//   system cannot restore a minimised one (a Wayland compositor never tells
//   a client that it was restored, nor lets it restore itself). A window
//   that a Wayland compositor minimises by itself, from its own title bar
//   or keys, is only seen to be no longer shown; it comes back the same way.
// - When a window it blocks becomes the active one, for instance because it
//   was clicked, the dialog is raised and activated again; on Wayland, where
//   a compositor may refuse a client's request to activate a window, and
//   may have minimised the dialog without a word, it is shown anew once the
//   user has left it for a window it blocks.
//
// `owner`, if given, is the window the window system keeps the dialog above
// (its transient parent), though it does not own the dialog as a widget.
// When the window system takes the owner down with a minimised dialog, the
// owner comes back with it, unless the owner has a task-bar entry: then the
// user brings both back from there. A Wayland compositor says this no more
// than that it minimised the dialog: the dialog, shown anew, is then neither
// shown nor given the focus.
int exec_reachable(QDialog &dialog, QWidget *owner);

} // namespace pomrick::form
