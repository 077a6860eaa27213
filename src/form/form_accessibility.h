#pragma once

namespace pomrick::form {

// Tells assistive technology what the form's own kinds of control are: a
// picture is a graphic, or a button with a press action where clicking it
// does something; a picture box that only holds labels is a grouping; an
// etched line is a separator; a named borderless frame is a grouping; an
// announcer is a notification; the program's top-level widgets are windows.
// Installing it more than once does no harm.
void install_accessibility();

} // namespace pomrick::form
