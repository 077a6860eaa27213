#pragma once

#include <span>

namespace pomrick::form {

enum class Kind {
    label,       // one-line, opaque; may carry an access key for the next tab stop
    text_box,    // single-line edit with a sunken border
    option,      // option button, grouped with the others of its container
    command,     // push button
    frame,       // border with its caption in the top edge
    plain_frame, // borderless frame that only groups
    picture,     // shows a picture; sunken border unless no_border
    line,        // one-pixel horizontal line in a system colour
};

enum Flag : unsigned {
    none = 0,
    auto_size = 1u << 0,      // fits its size to its text, keeping its anchor
    align_right = 1u << 1,    // keeps its right edge when it refits
    align_centre = 1u << 2,   // keeps its centre when it refits
    bold = 1u << 3,           // the window's font in bold
    small_font = 1u << 4,     // the small font of the about box's contact lines
    is_default = 1u << 5, // Enter presses it unless another button has the focus
    is_cancel = 1u << 6,  // Escape presses it
    disabled = 1u << 7,
    hidden = 1u << 8,
    selected = 1u << 9,       // the option selected at start
    no_border = 1u << 10,
    highlight_colour = 1u << 11, // a line in the 3-D highlight colour, not the button-shadow one
};

// One row of a window's layout table. Places and sizes are in twips relative
// to the container: the client area, a frame's outer corner, or the inner
// area of a picture box.
struct Control {
    const char *name;
    Kind kind;
    const char *container; // "" for the client area
    int left, top, width, height;
    int tab;               // place in the tab order; -1 for controls without one
    const char *text;      // caption, with '&' before the access key
    unsigned flags = none;
    const char *tooltip = nullptr;
    int max_length = 0;    // text boxes: most characters held; 0 for no limit
};

struct WindowDef {
    const char *caption;
    int client_width, client_height; // twips
    std::span<const Control> controls;
};

} // namespace pomrick::form
