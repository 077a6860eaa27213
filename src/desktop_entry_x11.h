#pragma once

namespace pomrick {

// On X11, names the program's desktop entry (the application's desktop
// file name) on every top-level window as Qt makes it, in the properties
// that window managers and task bars match a window to its entry by:
// _KDE_NET_WM_DESKTOP_FILE (KWin takes the window's name and icon from the
// entry it names, and Plasma's task bar groups by it) and
// _GTK_APPLICATION_ID. Qt 6.4 hands the desktop file name to Wayland
// compositors only. Does nothing on other platforms. To be called once,
// after the application object and its desktop file name are set.
void name_desktop_entry_on_x11();

} // namespace pomrick
