#!/usr/bin/python3
"""One session with Pomrick inside a headless GNOME Shell, as a user meets it.

Keys and the pointer go through Mutter's RemoteDesktop, as from a real
keyboard and mouse; what the user sees is read from the shell's screenshots
and its list of windows (org.gnome.Shell.Introspect), and, for an X11
client, the places of the windows from the X server. run_gnome.sh provides
the shell and the buses; this starts the program and checks how it ended.

    e2e_gnome.py wayland|xcb PROGRAM WORKDIR

Exit code 0 when every check held, 1 otherwise.
"""

import os
import signal
import subprocess
import sys
import time

import dbus
import gi
import numpy

from desktop_program import (ABOUT, APP_ID, COUNT, MAIN, SCREEN, TITLE, start_program, stop_program,
                             type_worked_example)

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

STEP_TIMEOUT = 15  # seconds any one window or state may take to appear
STARTUP_REPLY_TIMEOUT = 120  # seconds the shell may take to answer its first requests
SETTLE = 1.0       # seconds given to an action that must change nothing

DESKTOP_ID = APP_ID + ".desktop"
WM_CLASS = "pomrick"  # on X11; on Wayland the shell's wm-class is the app id

# Qt's own Wayland title bar (GNOME draws none for Wayland clients): a
# 3-pixel border, a 30-pixel top, and three 18-pixel buttons 5 pixels apart,
# 8 pixels from the right edge, vertically centred in the top.
BORDER, TOP = 3, 30
BUTTON, SPACING, RIGHT_MARGIN = 18, 5, 8


def button_centre(frame_width, index):
    """The centre of a title-bar button, in frame coordinates: 0 close,
    1 maximise, 2 minimise."""
    left = frame_width - RIGHT_MARGIN - BUTTON * (index + 1) - SPACING * index
    return left + BUTTON // 2, (TOP - BUTTON) // 2 + BUTTON // 2


CLOSE, MAXIMISE, MINIMISE = 0, 1, 2

KEYSYMS = {"Escape": 0xff1b, "Return": 0xff0d, "Tab": 0xff09, "space": 0x20, "Alt_L": 0xffe9,
           "F4": 0xffc1, "Super_L": 0xffeb, "Up": 0xff52}


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


passed = []


def check(condition, what, otherwise=""):
    """`what` holds; `otherwise` tells what was seen instead."""
    if not condition:
        raise Failure(f"{what}: {otherwise}" if otherwise else what)
    passed.append(what)
    log(f"ok - {what}")


def wait_for(predicate, what, timeout=STEP_TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"waited {timeout} s in vain for {what}")
        time.sleep(0.1)


def wait_check(predicate, what, timeout=STEP_TIMEOUT):
    value = wait_for(predicate, what, timeout)
    passed.append(what)
    log(f"ok - {what}")
    return value


# --- the shell ----------------------------------------------------------------

class Shell:
    """The session bus interfaces of the shell, on one connection that lives
    as long as the session: the remote-desktop session and its input
    devices end when their client goes."""

    def __init__(self, work):
        self.work = work
        self.bus = dbus.SessionBus()
        # The shell answers screenshots and its window list only to the
        # callers it trusts, known by the names they own.
        for name in ("org.gnome.Screenshot", "org.freedesktop.impl.portal.desktop.gtk"):
            self.bus.request_name(name)
        self.screenshot_api = dbus.Interface(
            self.bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
            "org.gnome.Shell.Screenshot")
        self.introspect = dbus.Interface(
            self.bus.get_object("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect"),
            "org.gnome.Shell.Introspect")
        remote = dbus.Interface(
            self.bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
            "org.gnome.Mutter.RemoteDesktop")
        # A shell that has only just come up, side by side with the whole
        # suite, can take longer than D-Bus's default 25 s to answer.
        path = remote.CreateSession(timeout=STARTUP_REPLY_TIMEOUT)
        self.input = dbus.Interface(self.bus.get_object("org.gnome.Mutter.RemoteDesktop", path),
                                    "org.gnome.Mutter.RemoteDesktop.Session")
        self.input.Start(timeout=STARTUP_REPLY_TIMEOUT)
        self.shots = 0

    # keyboard
    def press(self, name, down):
        sym = KEYSYMS[name] if name in KEYSYMS else ord(name)
        self.input.NotifyKeyboardKeysym(dbus.UInt32(sym), down)
        time.sleep(0.03)

    def key(self, *combo):
        for name in combo:
            self.press(name, True)
        for name in reversed(combo):
            self.press(name, False)
        time.sleep(0.1)

    def type_text(self, text):
        for c in text:
            self.key(c)

    # pointer: only relative motion needs no screen-cast stream, so the
    # pointer is first pushed into the bottom right corner, a known place.
    def point_at(self, x, y):
        self.input.NotifyPointerMotionRelative(float(SCREEN[0] * 3), float(SCREEN[1] * 3))
        time.sleep(0.05)
        self.input.NotifyPointerMotionRelative(float(x - (SCREEN[0] - 1)), float(y - (SCREEN[1] - 1)))
        time.sleep(0.2)

    def click(self, x, y):
        self.point_at(x, y)
        self.input.NotifyPointerButton(272, True)  # BTN_LEFT
        time.sleep(0.05)
        self.input.NotifyPointerButton(272, False)
        time.sleep(0.2)

    def drag(self, x, y, dx, dy):
        self.point_at(x, y)
        self.input.NotifyPointerButton(272, True)
        time.sleep(0.1)
        for _ in range(10):
            self.input.NotifyPointerMotionRelative(float(dx) / 10, float(dy) / 10)
            time.sleep(0.03)
        time.sleep(0.1)
        self.input.NotifyPointerButton(272, False)
        time.sleep(0.2)

    def screenshot(self):
        """The screen as a height x width x 3 array of 8-bit RGB."""
        self.shots += 1
        path = os.path.join(self.work, f"shot{self.shots}.png")
        ok, _ = self.screenshot_api.Screenshot(False, False, path)
        if not ok:
            raise Failure("the shell took no screenshot")
        pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
        os.remove(path)
        w, h, stride, n = pixbuf.get_width(), pixbuf.get_height(), pixbuf.get_rowstride(), pixbuf.get_n_channels()
        data = numpy.frombuffer(pixbuf.get_pixels(), dtype=numpy.uint8)
        rows = numpy.lib.stride_tricks.as_strided(data, shape=(h, w, n), strides=(stride, n, 1))
        return numpy.array(rows[:, :, :3])

    def windows(self):
        """The shell's windows, as dictionaries of what it tells of them."""
        return [{str(k): (str(v) if isinstance(v, dbus.String) else int(v)) for k, v in props.items()}
                for props in self.introspect.GetWindows().values()]


# --- where a Wayland window is: found in the screenshot by its title bar ----

def find_frames(image, size):
    """The top left corners of every window of the client size `size` drawn
    with Qt's title bar: a ring of one colour around the client area, three
    pixels wide with a 30-pixel top, and the close button's cross."""
    fw, fh = size[0] + 2 * BORDER, size[1] + TOP + BORDER
    h, w, _ = image.shape
    if w < fw or h < fh:
        return []
    rgb = image.astype(numpy.int32)
    flat = (rgb[:, :, 0] << 16) | (rgb[:, :, 1] << 8) | rgb[:, :, 2]

    def uniform_runs(axis, length):
        # uniform[i, j]: `length` pixels from (i, j) along `axis` are alike
        same = numpy.diff(flat, axis=axis) == 0
        breaks = numpy.cumsum(~same, axis=axis, dtype=numpy.int32)
        pad = [(0, 0), (0, 0)]
        pad[axis] = (1, 0)
        breaks = numpy.pad(breaks, pad)
        n = length - 1
        if axis == 1:
            return breaks[:, n:] - breaks[:, :-n] == 0
        return breaks[n:, :] - breaks[:-n, :] == 0

    across = uniform_runs(1, fw - 6)  # a top or bottom edge, inside the corners
    down = uniform_runs(0, fh - 6)    # a left or right edge
    ny, nx = h - fh + 1, w - fw + 1

    def at(array, dy, dx):
        # array[y0 + dy, x0 + dx] for every corner (y0, x0)
        return array[dy:dy + ny, dx:dx + nx]

    colour = at(flat, 1, 3)
    ring = (at(across, 1, 3) & at(across, fh - 2, 3) & at(down, 3, 1) & at(down, 3, fw - 2)
            & (at(flat, fh - 2, 3) == colour) & (at(flat, 3, 1) == colour) & (at(flat, 3, fw - 2) == colour))
    # The close button's cross: its middle and arms drawn, between the arms not.
    cx, cy = button_centre(fw, CLOSE)
    channels = [(colour >> shift) & 255 for shift in (16, 8, 0)]

    def far(dx, dy):
        difference = sum(numpy.abs(at(rgb[:, :, i], cy + dy, cx + dx) - channels[i]) for i in range(3))
        return difference > 150

    cross = (far(0, 0) & far(-3, -3) & far(3, 3) & far(-3, 3) & far(3, -3)
             & ~far(-3, 0) & ~far(3, 0) & ~far(0, -3) & ~far(0, 3))
    found = [(int(x), int(y)) for y, x in numpy.argwhere(ring & cross)]
    # The ring's three pixels and the cross's two-pixel lines fit a pixel
    # either way too: each window is one cluster of corners, told by its
    # top left one.
    windows = []
    for corner in sorted(found):
        for cluster in windows:
            if any(abs(corner[0] - x) <= 3 and abs(corner[1] - y) <= 3 for x, y in cluster):
                cluster.append(corner)
                break
        else:
            windows.append([corner])
    return [(min(x for x, _ in c), min(y for _, y in c)) for c in windows]


# --- the session ----------------------------------------------------------------

class Session:
    def __init__(self, platform, program, work):
        self.platform = platform
        self.wayland = platform == "wayland"
        self.work = work
        self.shell = Shell(work)
        self.program_path = program
        self.program = None

    def start(self):
        self.program = start_program(self.program_path, self.work, dict(os.environ, QT_QPA_PLATFORM=self.platform))

    # what the shell lists
    def frame_size(self, client):
        # On Wayland the window is its client area and Qt's title bar; on X11
        # the shell's frame adds a title bar of the shell's own height. The
        # canvas has no frame.
        if client == SCREEN:
            return SCREEN
        return (client[0] + 2 * BORDER, client[1] + TOP + BORDER) if self.wayland else None

    def listed(self, client):
        """The shell's Wayland windows of the program with the client size
        `client`. (Windows without a task-bar entry of an X11 client are
        missing from the shell's list; those are asked of the X server.)"""
        return [w for w in self.shell.windows()
                if w.get("wm-class") == APP_ID and (w["width"], w["height"]) == self.frame_size(client)]

    def shown_windows(self):
        if self.wayland:
            return [w for w in self.shell.windows() if w.get("wm-class") == APP_ID and not w["is-hidden"]]
        return x_windows()

    def one_shown(self, client):
        if self.wayland:
            found = [w for w in self.listed(client) if not w["is-hidden"]]
            return found[0] if len(found) == 1 else None
        return x_window(client)

    def focused(self, client):
        w = self.one_shown(client)
        if self.wayland:
            return w if w and w["has-focus"] else None
        return w if w and x_active() == w[0] else None

    def gone(self, client):
        if self.wayland:
            return not [w for w in self.listed(client) if not w["is-hidden"]]
        return not [w for w in x_windows() if (w[3], w[4]) == client]

    def only_window_focused(self, client):
        """Exactly the window of `client` size is shown, and has the focus."""
        return len(self.shown_windows()) == 1 and self.focused(client)

    # where a window is on screen: its client area's top left
    def place(self, client):
        if self.wayland:
            frames = find_frames(self.shell.screenshot(), client)
            if len(frames) != 1:
                return None
            x, y = frames[0]
            return x + BORDER, y + TOP
        return x_place(client)

    def wait_place(self, client, what):
        return wait_for(lambda: self.place(client), what)

    def wait_place_is(self, client, expected, what):
        seen = []

        def there():
            seen.append(self.place(client))
            return seen[-1] == expected
        try:
            wait_check(there, f"{what}, at {expected}")
        except Failure:
            raise Failure(f"{what}: at {seen[-1]}, not at {expected}")

    def title_button(self, client, index):
        """Where to click a button of Qt's title bar over a client area."""
        x, y = self.wait_place(client, f"the title bar over a {client[0]} x {client[1]} window")
        bx, by = button_centre(client[0] + 2 * BORDER, index)
        return x - BORDER + bx, y - TOP + by

    def ended(self):
        return self.program.poll() is not None


# --- X11: what the X server says -----------------------------------------------

def x_client(*command):
    """What an X11 client printed, or nothing where the X server did not
    answer within 10 s: the shell starts Xwayland when the first X11 client
    comes, which on a busy machine can take longer. The callers wait on."""
    try:
        return subprocess.run(list(command), capture_output=True, text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return ""


def x_windows():
    """The program's mapped X11 windows: (id, x, y, width, height)."""
    ids = x_client("xdotool", "search", "--onlyvisible", "--class", WM_CLASS).split()
    found = []
    for wid in ids:
        info = x_client("xwininfo", "-id", wid)
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"),
                              ("Width:", "w"), ("Height:", "h")):
                if line.startswith(key):
                    values[name] = int(line.split(":")[1])
        if len(values) == 4:
            found.append((int(wid), values["x"], values["y"], values["w"], values["h"]))
    return found


def x_active():
    out = x_client("xdotool", "getactivewindow").strip()
    return int(out) if out.isdigit() else None


def x_window(client):
    found = [w for w in x_windows() if (w[3], w[4]) == client]
    return found[0] if len(found) == 1 else None


def x_place(client):
    w = x_window(client)
    return (w[1], w[2]) if w else None


def x_work_area():
    """The screen less the shell's top bar, as the shell tells X11 clients."""
    out = x_client("xprop", "-root", "_NET_WORKAREA")
    if "=" not in out:
        return None
    x, y, w, h = (int(v) for v in out.split("=")[1].replace(",", " ").split()[:4])
    return x, y, w, h


def centred(client):
    x, y, w, h = x_work_area()
    return x + (w - client[0]) // 2, y + (h - client[1]) // 2


def stacked_above(upper, lower):
    out = x_client("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    if "#" not in out:
        return False
    order = [int(v, 16) for v in out.split("#")[1].replace(",", " ").split()]
    return upper in order and lower in order and order.index(upper) > order.index(lower)


# --- what the session does --------------------------------------------------

def calculate(s):
    sh = s.shell
    wait_check(lambda: s.focused(MAIN), "the main window comes up with the keyboard focus", timeout=30)
    # What the top bar and the overview go by: the desktop entry's name and
    # icon, and the entry the window is grouped with.
    width = MAIN[0] + (2 * BORDER if s.wayland else 0)
    listed = [w for w in sh.windows() if w.get("title") == TITLE and w["width"] == width]
    check(len(listed) == 1 and listed[0]["app-id"] == DESKTOP_ID,
          f"the shell matches the main window to its desktop entry {DESKTOP_ID}", f"the shell lists {listed}")
    type_worked_example(sh.type_text, sh.key)
    time.sleep(0.3)


def open_display(s, what):
    s.shell.key("Alt_L", "v")
    wait_check(lambda: s.one_shown(SCREEN) and s.focused(COUNT), f"{what}: the count dialog comes up focused")


def display_ended(s, how):
    wait_check(lambda: s.gone(SCREEN) and s.gone(COUNT) and s.only_window_focused(MAIN),
               f"{how} ends the display: canvas and dialog gone, the main window back with the focus")


def dialog_stays(s, client, how):
    """After `how`, the dialog of size `client` is still the focused window."""
    time.sleep(SETTLE)
    wait_check(lambda: s.focused(client) and s.place(client),
               f"{how}: the dialog is still on screen with the focus")


def super_h_twice(s, dialog, owner, what):
    """Super+H on `dialog`, and again on `owner`, which the shell gives the
    focus, before the program has the dialog back: the program is held
    meanwhile, as a busy machine may hold it. The shell takes down both."""
    os.kill(s.program.pid, signal.SIGSTOP)
    try:
        s.shell.key("Super_L", "h")
        s.shell.key("Super_L", "h")
        wait_check(lambda: s.gone(owner) and s.gone(dialog),
                   f"Super+H twice while the program is held: the shell takes down {what}")
    finally:
        os.kill(s.program.pid, signal.SIGCONT)


def wayland_session(s):
    sh = s.shell
    calculate(s)
    home = s.wait_place(MAIN, "the main window on screen")
    log(f"# the shell put the main window at {home}")

    # Qt's title bar offers maximise on the fixed-size main window.
    sh.click(*s.title_button(MAIN, MAXIMISE))
    time.sleep(SETTLE)
    wait_check(lambda: s.place(MAIN) == home and s.focused(MAIN),
               "the maximise button leaves the main window as it was")

    # The about box, over the window it blocks.
    sh.click(home[0] + 42, home[1] + 26)  # ham_picture: 360, 120, 540 x 540 twips
    wait_check(lambda: s.focused(ABOUT) and s.place(ABOUT), "a click on the hamster picture opens the about box")
    about_at = s.place(ABOUT)
    spot = free_spot(home, MAIN, about_at, ABOUT)
    sh.click(*spot)
    dialog_stays(s, ABOUT, "a click on the main window")
    sh.key("Return")
    wait_check(lambda: s.gone(ABOUT) and s.focused(MAIN), "Enter closes the about box")

    sh.click(home[0] + 42, home[1] + 26)
    wait_check(lambda: s.focused(ABOUT), "the about box opens again")
    sh.click(*s.title_button(ABOUT, MINIMISE))
    dialog_stays(s, ABOUT, "the about box's minimise button")
    sh.click(*s.title_button(ABOUT, MAXIMISE))
    dialog_stays(s, ABOUT, "the about box's maximise button")
    check(s.one_shown(ABOUT)["width"] == ABOUT[0] + 2 * BORDER, "the about box keeps its size")
    # The main window has a task-bar entry: the user brings both back, here
    # by the shell's window switcher.
    super_h_twice(s, ABOUT, MAIN, "the main window and the about box")
    time.sleep(SETTLE)
    check(s.gone(MAIN) and s.gone(ABOUT), "the program going on leaves both to the user")
    sh.key("Alt_L", "Tab")
    dialog_stays(s, ABOUT, "Alt+Tab")
    check(s.one_shown(MAIN), "the main window is back under the about box")
    sh.key("Return")
    wait_check(lambda: s.gone(ABOUT) and s.focused(MAIN), "Enter closes the about box")

    # The count dialog: every button of its title bar and a click on the
    # canvas leave it within reach, and its keys end the display.
    open_display(s, "Alt+V")
    sh.click(*s.title_button(COUNT, MINIMISE))
    dialog_stays(s, COUNT, "the count dialog's minimise button")
    sh.key("Escape")
    dialog_stays(s, COUNT, "Escape")
    sh.key("Return")
    display_ended(s, "Enter, after the dialog came back,")
    s.wait_place_is(MAIN, home, "the main window comes back where it was")

    open_display(s, "a second display")
    sh.click(SCREEN[0] - 20, SCREEN[1] - 20)
    dialog_stays(s, COUNT, "a click on the canvas")
    sh.key("space")
    display_ended(s, "Space")

    open_display(s, "a third display")
    sh.key("Super_L", "h")  # the shell's own minimise key
    dialog_stays(s, COUNT, "Super+H")
    # The canvas has none, and comes back with the dialog.
    super_h_twice(s, COUNT, SCREEN, "the canvas and the count dialog")
    dialog_stays(s, COUNT, "the program going on")
    check(s.one_shown(SCREEN), "the canvas is back under the count dialog")
    sh.click(*s.title_button(COUNT, MAXIMISE))
    dialog_stays(s, COUNT, "the count dialog's maximise button")
    check(s.one_shown(COUNT)["width"] == COUNT[0] + 2 * BORDER, "the count dialog keeps its size")
    sh.key("Alt_L", "F4")
    display_ended(s, "Alt+F4")
    s.wait_place_is(MAIN, home, "the main window comes back where it was")


def free_spot(main_at, main, other_at, other):
    """A point of the main window's client area that `other` does not cover."""
    for fx, fy in ((0.5, 0.85), (0.9, 0.5), (0.1, 0.5), (0.5, 0.3)):
        x, y = main_at[0] + int(main[0] * fx), main_at[1] + int(main[1] * fy)
        if not (other_at[0] - BORDER <= x < other_at[0] + other[0] + BORDER
                and other_at[1] - TOP <= y < other_at[1] + other[1] + BORDER):
            return x, y
    raise Failure("the about box covers the whole main window")


def x11_session(s):
    sh = s.shell
    calculate(s)
    check(x_place(MAIN) == centred(MAIN), f"the main window starts centred, at {centred(MAIN)}", f"at {x_place(MAIN)}")
    home = x_place(MAIN)

    # The shell's maximise key on the fixed-size main window.
    sh.key("Super_L", "Up")
    time.sleep(SETTLE)
    check(x_place(MAIN) == home and x_window(MAIN) is not None, "Super+Up leaves the main window as it was")

    # The about box, over the window it blocks.
    sh.click(home[0] + 42, home[1] + 26)  # ham_picture: 360, 120, 540 x 540 twips
    wait_check(lambda: s.focused(ABOUT) and x_window(ABOUT), "a click on the hamster picture opens the about box")
    check(x_place(ABOUT) == centred(ABOUT), f"the about box is centred, at {centred(ABOUT)}", f"at {x_place(ABOUT)}")
    sh.click(*free_spot(home, MAIN, x_place(ABOUT), ABOUT))
    dialog_stays(s, ABOUT, "a click on the main window")
    check(stacked_above(x_window(ABOUT)[0], x_window(MAIN)[0]), "the about box stays above the main window")
    sh.key("Return")
    wait_check(lambda: s.gone(ABOUT) and s.focused(MAIN), "Enter closes the about box")

    # Three displays, each closed another way; the main window comes back
    # where it was each time.
    open_display(s, "Alt+V")
    check(x_place(COUNT) == centred(COUNT), f"the count dialog is centred, at {centred(COUNT)}", f"at {x_place(COUNT)}")
    sh.key("Super_L", "h")  # the shell's own minimise key
    dialog_stays(s, COUNT, "Super+H")
    check(x_place(COUNT) == centred(COUNT), "the count dialog is still centred", f"at {x_place(COUNT)}")
    sh.key("Escape")
    dialog_stays(s, COUNT, "Escape")
    sh.key("Return")
    display_ended(s, "Enter")
    check(x_place(MAIN) == home, f"the main window comes back where it was, at {home}", f"at {x_place(MAIN)}")

    open_display(s, "a second display")
    sh.click(SCREEN[0] - 20, SCREEN[1] - 20)
    dialog_stays(s, COUNT, "a click on the canvas")
    sh.key("space")
    display_ended(s, "Space")
    check(x_place(MAIN) == home, f"the main window comes back where it was a second time", f"at {x_place(MAIN)}")

    # Moved by its title bar, it comes back where the user left it.
    sh.drag(home[0] + 200, home[1] - 15, -150, 100)
    moved = wait_for(lambda: x_place(MAIN) != home and x_place(MAIN), "the main window dragged by its title bar")
    log(f"# the main window was dragged to {moved}")
    open_display(s, "a third display")
    sh.key("Alt_L", "F4")
    display_ended(s, "Alt+F4")
    check(x_place(MAIN) == moved, f"the main window comes back where the user moved it, at {moved}",
          f"at {x_place(MAIN)}")


def main():
    platform, program, work = sys.argv[1:4]
    s = Session(platform, program, work)
    try:
        # The shell starts in its overview.
        s.shell.key("Escape")
        if not s.wayland:
            # As in a session long under way, the shell has told X11 clients
            # the room its top bar leaves before the program starts.
            # Xwayland starts with the first X11 client: up to a minute on a
            # busy machine.
            wait_for(lambda: (area := x_work_area()) and area[3] < SCREEN[1], "the shell's work area on X11",
                     timeout=60)
        time.sleep(0.5)
        s.start()
        if s.wayland:
            wayland_session(s)
        else:
            x11_session(s)
        # Escape in the main window ends the program at once.
        s.shell.key("Escape")
        wait_check(s.ended, "Escape ends the program")
        check(s.program.returncode == 0, "the program ends with exit code 0", f"exit code {s.program.returncode}")
    except Failure as failure:
        log(f"FAILED: {failure}")
        log(f"# the program's windows as the shell lists them: {s.shell.windows()}")
        if not s.wayland:
            log(f"# on X11: {x_windows()}")
        return 1
    finally:
        stop_program(s.program)
    log(f"passed: {len(passed)} checks")
    return 0


if __name__ == "__main__":
    sys.exit(main())
