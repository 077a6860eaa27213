"""The program under KWin, used as a user uses it: keys and clicks through
KWin's fake input, and what KWin shows read back from its screenshots and
its own account of the windows. Run by run_kwin.sh inside KWin's session.

Each check is one thing a user of a KWin desktop must be able to rely on:

  count-dialog-minimise  the count dialog's minimise button (Breeze draws it)
                         never strands the user: Enter or Space, the dialog's
                         keys, still end the display
  main-window-place      the main window comes back exactly where it was
                         after every display (on X11 after the user has
                         moved it)
  about-box-reachable    a click on the main window while the about box
                         blocks it does not bury the box: the box stays above
                         it and takes the keys
  about-box-minimise     nor does the about box's minimise button
  frames                 the frames offer no box that they should not have,
                         where the program can choose
  desktop-entry          every window is matched to the program's desktop
                         entry
"""

import argparse
import configparser
import os
import subprocess
import sys

from kwin_desktop import FakeInput, KWin, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop_program import (ABOUT, ABOUT_TITLE, APP_ID, COUNT, MAIN, SCREEN, TITLE,  # noqa: E402
                             start_program, stop_program, type_worked_example)

# Places on the main window's client area, in pixels: the hamster picture
# (ham_picture, 540 twips square at 360, 120), and a spot on the result box
# (result_box, 5415 x 1335 at 120, 4080) that takes no input.
HAM_PICTURE_CENTRE = (24 + 18, 8 + 18)
RESULT_BOX_SPOT = (60, 330)


class Failure(Exception):
    """What the user would meet, as the check found it."""


def on_screen(frame):
    x, y, width, height = frame
    return x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1]


def caption_is(window, caption):
    # KWin adds " <2>" and a direction mark to a caption that another window
    # of the program already has.
    return window["caption"] == caption or window["caption"].startswith(caption + " <")


class Session:
    def __init__(self, args):
        self.platform = args.platform
        self.work = args.work
        self.kwin = KWin(args.kwin_log, args.work)
        self.input = FakeInput(args.fake_input)
        self.program_path = args.program
        self.program = None
        self.shots = 0

    # -- the program -------------------------------------------------------

    def start(self):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        if self.platform == "wayland":
            env["QT_QPA_PLATFORM"] = "wayland"
            env.pop("DISPLAY", None)
        else:
            env["QT_QPA_PLATFORM"] = "xcb"
            env.pop("WAYLAND_DISPLAY", None)
        self.program = start_program(self.program_path, self.work, env)
        main = self.wait_for("main", lambda w: w["active"], "the main window did not come up with the focus")
        self.wait_painted(main, "the main window")
        return main

    def wait_painted(self, window, name):
        """Until the window's client area shows a picture: KWin may report a
        window before the program has drawn it and taken its first events."""
        self.steady_screenshot(self.client_area(window), failure=f"{name} shows no steady picture")

    def end(self):
        """Escape in the main window ends the program, cleanly."""
        self.input.key("Escape")
        try:
            code = self.program.wait(10)
        except subprocess.TimeoutExpired:
            self.fail(f"Escape in the main window did not end the program; KWin shows {self.describe()}")
        if code != 0:
            raise Failure(f"the program ended with exit code {code}")

    def calculate(self):
        type_worked_example(self.input.type, self.input.key)

    def open_display(self):
        """Alt+V: the canvas covers the screen and the count dialog over it
        has the focus."""
        self.input.key("v", "Alt")
        self.wait_for("canvas", lambda w: not w["minimized"], "no canvas covers the screen after Alt+V")
        return self.wait_settled("count", "the count dialog")

    def open_about(self):
        """A click on the main window's hamster picture: the about box comes
        up with the focus."""
        cx, cy, _, _ = self.client_area(self.find("main"))
        self.input.click(cx + HAM_PICTURE_CENTRE[0], cy + HAM_PICTURE_CENTRE[1])
        return self.wait_settled("about", "the about box, opened by a click on the hamster picture,")

    def wait_settled(self, kind, name):
        """Until a window of the kind is shown with the focus, drawn, and
        still the same window once its picture has settled: a program may
        show a dialog anew as it comes up."""
        for _ in range(5):
            window = self.wait_for(kind, lambda w: w["active"] and not w["minimized"],
                                   f"{name} did not come up with the focus")
            self.steady_screenshot(self.client_area(window), failure=f"{name} shows no steady picture")
            now = self.find(kind)
            if now and now["id"] == window["id"] and now["active"]:
                return now
        self.fail(f"{name} does not stay on the screen; KWin shows {self.describe()}")

    def wait_display_ended(self):
        """Until the display has ended and the main window is drawn again,
        as the user sees it before typing on; the main window, or None."""
        main = wait_until(self.display_ended, 10)
        if main:
            self.wait_painted(main, "the main window")
        return main

    def display_ended(self):
        """The main window back, shown and active; the canvas and the count
        dialog gone from the screen. False, or the main window."""
        windows = self.windows()
        main = self.pick(windows, "main")
        shown = [w for w in windows if not w["minimized"]]
        if self.pick(shown, "count") or self.pick(shown, "canvas"):
            return False
        return main if main and not main["minimized"] and main["active"] and self.drawn(main) else False

    # -- KWin's windows ----------------------------------------------------

    def windows(self):
        return self.kwin.windows(self.program.pid)

    def client_size(self, window):
        for kind, size in (("main", MAIN), ("count", COUNT), ("about", ABOUT)):
            if self.is_kind(window, kind):
                return size
        return tuple(window["frame"][2:])

    def is_kind(self, window, kind):
        width = window["frame"][2]
        if kind == "canvas":
            return window["frame"] == [0, 0, *SCREEN]
        if kind == "about":
            return caption_is(window, ABOUT_TITLE)
        if kind == "main":
            return caption_is(window, TITLE) and width == MAIN[0]
        if kind == "count":
            return caption_is(window, TITLE) and width == COUNT[0]
        raise ValueError(kind)

    def pick(self, windows, kind):
        found = [w for w in windows if self.is_kind(w, kind)]
        return found[0] if found else None

    def find(self, kind):
        return self.pick(self.windows(), kind)

    def wait_for(self, kind, condition, failure, seconds=10):
        def ready():
            window = self.find(kind)
            return window if window and condition(window) and self.drawn(window) else None
        window = wait_until(ready, seconds)
        if not window:
            self.fail(f"{failure}; KWin shows {self.describe()}")
        return window

    def drawn(self, window):
        """Whether KWin shows what the program drew in the window. KWin
        takes in a Wayland window once it has its first picture; an X11
        window may be managed, and even active, before KWin has one, and
        until then shows nothing of it."""
        return self.platform == "wayland" or any(
            e["event"] == "shown" and e["id"] == window["id"] for e in self.kwin.events())

    def describe(self, windows=None):
        windows = self.windows() if windows is None else windows
        parts = []
        for w in windows:
            states = [name for name in ("active", "minimized", "fullScreen") if w[name]]
            parts.append(f"'{w['caption']}' {w['frame']} {' '.join(states) or 'normal'}"
                         f" stacked {w['stackingOrder']}")
        return "; ".join(parts) or "no window of the program"

    def client_area(self, window):
        """x, y, width, height of the client area on the screen. Wayland
        windows report it as their buffer; KWin's frame of an X11 window
        holds the title bar above the client, which ends at the frame's
        bottom edge."""
        width, height = self.client_size(window)
        fx, fy, fw, fh = window["frame"]
        if window["buffer"] != window["frame"]:
            bx, by = window["buffer"][:2]
            return bx, by, width, height
        return fx + (fw - width) // 2, fy + fh - height, width, height

    def title_bar(self, window):
        fx, fy, fw, _ = window["frame"]
        _, client_y, _, _ = self.client_area(window)
        return fx, fy, fw, client_y - fy

    def title_bar_inside(self, window):
        """The title bar without its rounded corners, whose edge pixels KWin
        blends with what lies beneath."""
        x, y, width, height = self.title_bar(window)
        return x + 6, y, width - 12, height

    # -- the screen ---------------------------------------------------------

    def screenshot(self, name=None):
        """The whole screen; kept as NN-name.png in the work folder when
        named."""
        screen = self.kwin.screenshot()
        self.keep(screen, name)
        return screen

    def keep(self, screen, name):
        if name:
            self.shots += 1
            screen.save_png(os.path.join(self.work, f"{self.shots:02d}-{name}.png"))

    def steady_screenshot(self, area, name=None, failure=None):
        """A screenshot once the area shows a picture (more than one colour)
        that it showed before, in one of the two shots just taken: a window
        may be mapped before it is drawn, and Breeze fades its buttons and
        frames in and out. A text box's caret blinks on and off, so a loaded
        machine whose shots each take longer than half a blink never takes
        the same picture twice in a row, but does take it again one shot
        later. The pointer goes to the bottom right corner first, where it
        hovers over no button."""
        self.input.move(SCREEN[0] - 1, SCREEN[1] - 1)
        recent = []

        def steady():
            screen = self.screenshot()
            pixels = screen.area(*area)
            seen = pixels in recent
            recent[:] = [pixels] + recent[:1]
            painted = len({pixels[i:i + 4] for i in range(0, len(pixels), 4)}) > 1
            return screen if seen and painted else None
        # Ten seconds, and at least ten shots: each takes longer on a
        # loaded machine.
        screen = wait_until(steady, 10, 0.1, tries=10)
        if not screen:
            self.fail(failure or f"the screen at {area} shows no steady picture")
        self.keep(screen, name)
        return screen

    def title_buttons(self, window):
        """The x centres of the buttons Breeze draws at the right end of a
        title bar, from the right: runs of columns with ink that differ from
        the title bar's colour, each a glyph no wider than 20 pixels, spaced
        as buttons are (at most 30 pixels apart). The caption, centred, lies
        further off."""
        x0, y0, width, height = self.title_bar(window)
        if height < 10:
            return []
        screen = self.steady_screenshot(self.title_bar_inside(window))
        rows = range(y0 + 4, y0 + height - 4)
        colours = {}
        for y in rows:
            for x in range(x0 + 2, x0 + width - 2):
                colour = screen.pixel(x, y)
                colours[colour] = colours.get(colour, 0) + 1
        background = max(colours, key=colours.get)

        def ink(x):
            return any(sum(abs(a - b) for a, b in zip(screen.pixel(x, y), background)) > 60 for y in rows)
        runs, start = [], None
        for x in range(x0, x0 + width + 1):
            if x < x0 + width and ink(x):
                start = x if start is None else start
            elif start is not None:
                runs.append((start, x - 1))
                start = None
        buttons = []
        for left, right in reversed(runs):
            if right - left + 1 > 20:
                break
            if buttons and buttons[-1][0] - right > 30:
                break
            buttons.append((left, right))
        return [(left + right) / 2 for left, right in buttons]

    def press_minimise(self, kind, name):
        """Clicks the minimise button Breeze draws on the window of the kind,
        and waits until KWin has minimised it (the program may bring it back
        at once)."""
        window = self.wait_settled(kind, name)
        buttons = self.title_buttons(window)
        # Minimise, maximise, close, from the left; only those KWin offers.
        expected = 2 + (1 if window["maximizable"] else 0)
        if len(buttons) != expected:
            self.fail(f"{name}'s title bar shows {len(buttons)} buttons at {buttons}, not {expected}")
        _, y, _, height = self.title_bar(window)
        seen = len(self.kwin.events())
        self.input.click(buttons[-1], y + height // 2)

        def minimised():
            return any(e["event"] == "minimized" and e["id"] == window["id"] for e in self.kwin.events()[seen:])
        if not wait_until(minimised, 5):
            self.fail(f"the click on {name}'s minimise button did not minimise it")

    def fail(self, message):
        self.screenshot("failure")
        raise Failure(message)

    def close(self):
        stop_program(self.program)
        self.input.close()


# -- the checks -------------------------------------------------------------

def check_count_dialog_minimise(s):
    """Breeze offers a minimise button on the count dialog, on Wayland and
    on X11 alike. Pressing it must not leave the user in front of a canvas
    that takes no input: the dialog comes back, whole on the screen and with
    the focus, and its keys, Enter and Space, end the display."""
    s.start()
    s.calculate()
    for key in ("Return", "space"):
        dialog = s.open_display()
        came_back = True
        if dialog["minimizable"]:
            s.press_minimise("count", "the count dialog")

            def back():
                w = s.find("count")
                return w if w and w["active"] and not w["minimized"] and on_screen(w["frame"]) else None
            dialog = wait_until(back, 5)
            left = s.describe()
            if dialog:
                # Drawn and settled, as the user sees it before reaching for
                # a key; and still there then.
                s.steady_screenshot(s.client_area(dialog), f"back-{key}")
                came_back = bool(wait_until(back, 5))
            else:
                s.screenshot(f"minimised-{key}")
                came_back = False
        else:
            print("kwin_session: KWin offers no minimise button on the count dialog", file=sys.stderr)
        s.input.key(key)
        ended = s.wait_display_ended()
        if not came_back:
            s.fail(f"after its minimise button the count dialog did not come back, and {key} "
                   f"{'ended' if ended else 'did not end'} the display; KWin showed {left}")
        if not ended:
            s.fail(f"after the count dialog's minimise button, {key} did not end the display; "
                   f"KWin shows {s.describe()}")
    s.end()


def check_main_window_place(s):
    """After each display the main window is back at the very place where it
    was, its title bar on the screen as it was. On X11 the user first moves
    it away from where KWin put it. A Wayland program cannot say where its
    windows go, and the main window is hidden during the display, so KWin
    places it anew each time it is shown: there it must come back where
    KWin first put it."""
    main = s.start()
    if s.platform == "x11":
        x, y, width, height = s.title_bar(main)
        # Drag the caption, well clear of the buttons at the right.
        start = (x + width // 4, y + height // 2)
        s.input.drag(start, (start[0] - 410, start[1] - 230))
        main = s.wait_for("main", lambda w: w["frame"] != main["frame"],
                          "dragging the title bar did not move the window")
    place = main["frame"]
    s.calculate()
    strip = s.title_bar_inside(main)
    before = s.steady_screenshot(strip, "before").area(*strip)
    for display in range(1, 4):
        s.open_display()
        s.input.key("Return")
        if not s.wait_display_ended():
            s.fail(f"display {display}: Enter did not end the display; KWin shows {s.describe()}")
        # Once the screen has settled: the window might still be moved.
        after = s.steady_screenshot(strip, f"after-{display}").area(*strip)
        main = s.find("main")
        if main["frame"] != place:
            s.fail(f"after display {display} the main window's frame is at {main['frame']}, "
                   f"not at {place} where it was")
        if after != before:
            s.fail(f"after display {display} the main window's title bar does not look as it did before")
    s.end()


def check_about_box_reachable(s):
    """The about box blocks the main window. A click on the main window
    must not bury it there: it stays above the main window, or comes straight
    back, and takes the keys; then the main window takes them again."""
    main = s.start()
    about = s.open_about()
    cx, cy, _, _ = s.client_area(main)
    spot = (cx + RESULT_BOX_SPOT[0], cy + RESULT_BOX_SPOT[1])
    ax, ay, aw, ah = about["frame"]
    if ax <= spot[0] < ax + aw and ay <= spot[1] < ay + ah:
        s.fail(f"the about box {about['frame']} covers the spot {spot} the test clicks on the main window")
    area = s.client_area(about)
    before = s.steady_screenshot(area, "about").area(*area)

    s.input.click(*spot)

    def about_on_top():
        windows = s.windows()
        about, main = s.pick(windows, "about"), s.pick(windows, "main")
        return about and not about["minimized"] and about["stackingOrder"] > main["stackingOrder"]
    if not wait_until(about_on_top, 3):
        s.fail(f"a click on the main window put it over the about box that blocks it; KWin shows {s.describe()}")
    if s.steady_screenshot(area, "clicked").area(*area) != before:
        s.fail("after a click on the main window the about box no longer shows whole on the screen")

    s.input.key("Return")
    if not wait_until(lambda: not s.find("about"), 5):
        s.fail(f"after a click on the main window, Enter did not close the about box; KWin shows {s.describe()}")
    main = s.wait_for("main", lambda w: w["active"], "the main window did not get the focus back from the about box")
    s.wait_painted(main, "the main window")
    s.end()


def check_about_box_minimise(s):
    """Breeze offers a minimise button on the about box too. Pressed, it must
    not leave the main window blocked with nothing to unblock it by: the box
    comes back at once, or, where KWin took the main window down with it,
    comes back above the main window when the user brings that back from
    the task bar. Enter then closes it, and the main window takes the keys
    again."""
    main = s.start()
    about = s.open_about()
    if not about["minimizable"]:
        print("kwin_session: KWin offers no minimise button on the about box", file=sys.stderr)
    else:
        s.press_minimise("about", "the about box")

        def back():
            windows = s.windows()
            box, main = s.pick(windows, "about"), s.pick(windows, "main")
            if main and main["minimized"]:
                return "main window down"
            return box and box["active"] and not box["minimized"] and box["stackingOrder"] > main["stackingOrder"]
        state = wait_until(back, 5)
        if state == "main window down":
            s.screenshot("both-minimised")
            s.kwin.activate(s.find("main")["id"])
            state = wait_until(lambda: back() is True, 5)
        if state is not True:
            s.fail(f"after its minimise button the about box did not come back above the main window; "
                   f"KWin shows {s.describe()}")
        # As the user sees it before reaching for a key.
        s.wait_settled("about", "the about box")
    s.input.key("Return")
    if not wait_until(lambda: not s.find("about"), 5):
        s.fail(f"Enter did not close the about box; KWin shows {s.describe()}")
    main = s.wait_for("main", lambda w: w["active"] and not w["minimized"],
                      "the main window did not get the focus back from the about box")
    s.wait_painted(main, "the main window")
    s.end()


def check_frames(s):
    """Each frame offers the boxes its window has: the main window a
    minimise and a close box but no maximise box, and no resizing; the two
    dialogs a close box, no maximise box and no resizing. KWin gives every
    dialog a minimise box of its own accord, on Wayland and on X11, and no
    program can take it away there; the count dialog check covers it."""
    main = s.start()
    expect_frame(s, main, "the main window", minimise=True)
    about = s.open_about()
    expect_frame(s, about, "the about box", minimise=None)
    s.input.key("Return")
    main = s.wait_for("main", lambda w: w["active"], "Enter did not close the about box")
    s.wait_painted(main, "the main window")

    s.calculate()
    dialog = s.open_display()
    expect_frame(s, dialog, "the count dialog", minimise=None)
    canvas = s.find("canvas")
    if not (canvas["fullScreen"] or canvas["noBorder"]) or canvas["buffer"] != [0, 0, *SCREEN]:
        s.fail(f"the canvas has a frame: KWin shows {s.describe()}")
    s.input.key("Return")
    if not s.wait_display_ended():
        s.fail(f"Enter did not end the display; KWin shows {s.describe()}")
    s.end()


def expect_frame(s, window, name, minimise):
    """`minimise` None: KWin's choice, not checked."""
    wanted = {"maximizable": False, "resizeable": False, "closeable": True}
    if minimise is not None:
        wanted["minimizable"] = minimise
    wrong = [f"{key} is {window[key]}" for key, value in wanted.items() if window[key] != value]
    if wrong:
        s.fail(f"{name}'s frame: {', '.join(wrong)}")
    # What the user sees: one button for each box KWin offers.
    buttons = s.title_buttons(window)
    expected = 1 + int(window["minimizable"]) + int(window["maximizable"])
    if len(buttons) != expected:
        s.fail(f"{name}'s title bar shows {len(buttons)} buttons at {buttons}, not {expected}")


def check_desktop_entry(s):
    """Every window of the program names the desktop entry it belongs to,
    so that KWin and the task manager show its name and icon and group its
    windows with its launcher; on X11 the entry's StartupWMClass is the
    windows' class too."""
    s.start()
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(os.environ["XDG_DATA_HOME"], "applications", APP_ID + ".desktop"), encoding="utf-8")
    startup_class = entry["Desktop Entry"].get("StartupWMClass")

    s.open_about()
    expect_matched(s, startup_class)
    s.input.key("Return")
    main = s.wait_for("main", lambda w: w["active"], "Enter did not close the about box")
    s.wait_painted(main, "the main window")
    s.calculate()
    s.open_display()
    expect_matched(s, startup_class)
    s.input.key("Return")
    if not s.wait_display_ended():
        s.fail(f"Enter did not end the display; KWin shows {s.describe()}")
    s.end()


def expect_matched(s, startup_class):
    for window in s.windows():
        if window["desktopFileName"] != APP_ID:
            s.fail(f"KWin matches the window '{window['caption']}' {window['frame']} to the desktop entry "
                   f"'{window['desktopFileName']}', not to {APP_ID}")
        if s.platform == "x11" and window["resourceClass"] != startup_class:
            s.fail(f"the window '{window['caption']}' has the class '{window['resourceClass']}', and the desktop "
                   f"entry's StartupWMClass is '{startup_class}'")


CHECKS = {
    "count-dialog-minimise": check_count_dialog_minimise,
    "main-window-place": check_main_window_place,
    "about-box-reachable": check_about_box_reachable,
    "about-box-minimise": check_about_box_minimise,
    "frames": check_frames,
    "desktop-entry": check_desktop_entry,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--platform", choices=["wayland", "x11"], required=True)
    parser.add_argument("--check", choices=sorted(CHECKS), required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--fake-input", required=True)
    parser.add_argument("--kwin-log", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    session = Session(args)
    failure = None
    try:
        CHECKS[args.check](session)
    except (Failure, RuntimeError) as caught:
        failure = caught
    finally:
        session.close()
    name = f"kwin_session ({args.platform}, {args.check})"
    if failure is None:
        print(f"{name}: passed", file=sys.stderr)
        return 0
    print(f"{name}: {failure}", file=sys.stderr)
    if session.program is not None:
        with open(os.path.join(args.work, "program.log"), encoding="utf-8", errors="replace") as log:
            for line in log:
                print("pomrick: " + line.rstrip(), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
