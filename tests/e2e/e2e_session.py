#!/usr/bin/python3
"""One session with a running Pomrick, as a keyboard user hears it.

Keys go through xdotool to whatever window has the focus; everything checked
is read back over the accessibility bus with pyatspi, as a screen reader
would read it. run_e2e.sh provides the display, the buses and the program,
and checks the exit code once the session has pressed Escape.

Exit code 0 when every check held, 1 otherwise.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

STEP_TIMEOUT = 15  # seconds any one window or state may take to appear
SETTLE = 1.0       # seconds given to a key that must change nothing

APP_NAME = "pomrick"
MAIN_TITLE = "ポムリック"
ABOUT_TITLE = "バージョン情報"

# The main window and the canvas are plain top-level widgets; the program
# reports them as windows, which the bus calls frames.
WINDOW_ROLES = (pyatspi.ROLE_FRAME,)


class Failure(Exception):
    pass


# --- input -----------------------------------------------------------------

def xdotool(*args):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    subprocess.run(["xdotool", *args], check=True, timeout=10, env=env)


def key(*names):
    xdotool("key", "--delay", "60", *names)


def type_text(text):
    xdotool("type", "--delay", "60", text)


def click(x, y):
    xdotool("mousemove", "--sync", str(x), str(y), "click", "1")


# --- reading the accessibility tree -----------------------------------------

def wait_for(predicate, what, timeout=STEP_TIMEOUT):
    """Polls until predicate() gives something true and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except GLib.Error:
            value = None  # an object went away while we read it; read again
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"waited {timeout} s in vain for {what}")
        time.sleep(0.1)


def has_state(acc, state):
    return acc.getState().contains(state)


def children(acc):
    return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]


def descendants(acc):
    for child in children(acc):
        yield child
        yield from descendants(child)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == APP_NAME:
            # Names, states and children change under us; never trust what
            # libatspi remembers from an earlier look.
            app.clear_cache()
            return app
    return None


def app():
    found = find_app()
    if found is None:
        raise Failure(f"no application named {APP_NAME!r} on the accessibility bus")
    return found


def window(roles, name):
    """The showing top-level window of one of `roles` called `name`, if any."""
    for w in children(app()):
        if w.getRole() in roles and w.name == name and has_state(w, pyatspi.STATE_SHOWING):
            return w
    return None


def main_window():
    return window(WINDOW_ROLES, MAIN_TITLE)


def dialog(name):
    return window((pyatspi.ROLE_DIALOG,), name)


def find(root, role, name):
    for acc in descendants(root):
        if acc.getRole() == role and acc.name == name:
            return acc
    return None


def button(root, name):
    found = find(root, pyatspi.ROLE_PUSH_BUTTON, name)
    if found is None:
        raise Failure(f"no button named {name!r} in {root.name!r}")
    return found


def label_shown(root, text):
    found = find(root, pyatspi.ROLE_LABEL, text)
    return found is not None and has_state(found, pyatspi.STATE_SHOWING)


def text_box(root, name):
    found = find(root, pyatspi.ROLE_TEXT, name)
    if found is None:
        raise Failure(f"no text box named {name!r}")
    return found


def contents(entry):
    return entry.queryText().getText(0, -1)


def sensitive(root, name):
    return has_state(button(root, name), pyatspi.STATE_SENSITIVE)


def active(w):
    return w is not None and has_state(w, pyatspi.STATE_ACTIVE)


def describe(acc, depth=0):
    """The tree below acc, one line an object, for the failure report."""
    try:
        states = acc.getState()
        flags = "".join(flag for flag, state in (("s", pyatspi.STATE_SHOWING),
                                                  ("e", pyatspi.STATE_SENSITIVE),
                                                  ("a", pyatspi.STATE_ACTIVE),
                                                  ("f", pyatspi.STATE_FOCUSED))
                        if states.contains(state))
        lines = [f"{'  ' * depth}{acc.getRoleName()} {acc.name!r} [{flags}]"]
        for child in children(acc):
            lines.extend(describe(child, depth + 1))
        return lines
    except GLib.Error as error:
        return [f"{'  ' * depth}(gone: {error})"]


# --- checks -----------------------------------------------------------------

passed = []


def check(condition, what):
    if not condition:
        raise Failure(what)
    passed.append(what)
    print(f"ok - {what}", flush=True)


def wait_check(predicate, what, timeout=STEP_TIMEOUT):
    value = wait_for(predicate, what, timeout)
    passed.append(what)
    print(f"ok - {what}", flush=True)
    return value


def wait_main_active(what):
    return wait_check(lambda: active(main_window()) and main_window(), what)


# --- the session ------------------------------------------------------------

def worked_example():
    wait_for(find_app, f"the application {APP_NAME!r} on the accessibility bus", timeout=30)
    main = wait_main_active("the main window comes up with the keyboard focus")
    # Under the GTK platform theme GTK's own bridge would add a second,
    # empty application of the same name.
    desktop = pyatspi.Registry.getDesktop(0)
    check([a.name for a in children(desktop)].count(APP_NAME) == 1,
          f"one application named {APP_NAME!r} on the accessibility bus")
    check(not sensitive(main, "見てみよう"), "見てみよう is disabled before any calculation")
    colour = os.environ.get("POMRICK_E2E_WINDOW_COLOUR")
    if colour:
        # A desktop's palette really reaches the window: a pixel just inside
        # its client area has the window colour.
        box = main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        shown = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{box.x + 3}+{box.y + 3}",
                                "-depth", "8", "txt:-"], check=True, capture_output=True, text=True,
                               timeout=10).stdout
        check(f"({colour})" in shown.replace(" ", ""), f"the main window is drawn in the desktop's colour {colour}")

    # The focus starts in the height box; Tab moves on to weight, then fat.
    type_text("160")
    key("Tab")
    type_text("50")
    key("Tab")
    type_text("25")
    wait_check(lambda: [contents(text_box(main_window(), n)) for n in ("身長", "体重", "体脂肪率")]
               == ["160", "50", "25"], "the three boxes read 160, 50 and 25")
    key("Return")

    for text in ("あなたのはむ数は 104匹 です。", "あなたの適正はむ数は 71匹 ～ 100匹 です。",
                 "19.5", "-11.2", "56.3"):
        wait_check(lambda: label_shown(main_window(), text), f"Enter shows the label {text!r}")
    check(sensitive(main_window(), "見てみよう"), "見てみよう is enabled after a valid calculation")
    check(find(main_window(), pyatspi.ROLE_PUSH_BUTTON, "計算実行") is not None,
          "the go button is still called 計算実行")


def canvas_covers_screen():
    screen = pyatspi.Registry.getDesktop(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for w in children(app()):
        if w.getRole() in WINDOW_ROLES and has_state(w, pyatspi.STATE_SHOWING):
            box = w.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if (box.x, box.y, box.width, box.height) == (0, 0, screen.width, screen.height):
                return True
    return False


def hamster_display():
    key("alt+v")
    count = wait_check(lambda: active(dialog(MAIN_TITLE)) and dialog(MAIN_TITLE),
                       "Alt+V opens the count dialog with the keyboard focus")
    check(label_shown(count, "あなたの中のはむちゃんたち 104匹 です(^-^)。"),
          "the count dialog reads out 104 hamsters")
    check(find(count, pyatspi.ROLE_PUSH_BUTTON, "OK") is not None, "the count dialog has an OK button")
    check(main_window() is None, "the main window is hidden while the hamsters are shown")
    wait_check(canvas_covers_screen, "a canvas covers the whole screen behind the dialog")

    key("Return")
    wait_check(lambda: dialog(MAIN_TITLE) is None, "Enter closes the count dialog")
    main = wait_main_active("the main window comes back with the keyboard focus")
    check(sensitive(main, "見てみよう"), "見てみよう is still enabled after the display")
    check(label_shown(main, "あなたのはむ数は 104匹 です。"), "the result is still shown")


def about_box():
    # The picture takes no keyboard focus, so this one step is a click; the
    # point clicked is where a screen reader says the picture is. A screen
    # reader meets it as a button that can be pressed.
    main = main_window()
    picture = find(main, pyatspi.ROLE_PUSH_BUTTON, MAIN_TITLE)
    if picture is None:
        raise Failure("no button called ポムリック in the main window")
    box = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    origin = main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check((box.x - origin.x, box.y - origin.y, box.width, box.height) == (24, 8, 36, 36),
          "the picture sits at 24, 8 in the main window, 36 pixels square")
    click(box.x + box.width // 2, box.y + box.height // 2)

    about = wait_check(lambda: active(dialog(ABOUT_TITLE)) and dialog(ABOUT_TITLE),
                       "a click on the picture opens バージョン情報 with the keyboard focus")
    check(label_shown(about, "ポムリック"), "the about box names the program")
    check(label_shown(about, "Ver. 1.21"), "the about box reads Ver. 1.21")

    key("Escape")
    time.sleep(SETTLE)
    check(active(dialog(ABOUT_TITLE)), "Escape leaves the about box open")

    key("Return")
    wait_check(lambda: dialog(ABOUT_TITLE) is None, "Enter closes the about box")
    wait_main_active("the main window has the keyboard focus again")

    # A screen reader can open it too, through the picture's press action.
    action = picture.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, "the picture offers a press action")
    action.doAction(names.index("Press"))
    wait_check(lambda: active(dialog(ABOUT_TITLE)) and dialog(ABOUT_TITLE),
               "pressing the picture through the accessibility bus opens バージョン情報")
    key("Return")
    wait_check(lambda: dialog(ABOUT_TITLE) is None, "Enter closes it again")
    wait_main_active("the main window has the keyboard focus once more")


def stale_result():
    # Alt+F selects the whole fat box; End keeps what is there.
    key("alt+f")
    key("End")
    type_text("1")
    wait_check(lambda: contents(text_box(main_window(), "体脂肪率")) == "251", "the fat box reads 251")
    wait_check(lambda: find(main_window(), pyatspi.ROLE_PUSH_BUTTON, "再計算実行"),
               "a changed input renames the go button 再計算実行")
    check(not sensitive(main_window(), "見てみよう"), "a changed input disables 見てみよう")


def refused_input():
    # Alt+W selects the whole weight box, so 0 replaces 50.
    key("alt+w")
    type_text("0")
    wait_check(lambda: contents(text_box(main_window(), "体重")) == "0", "the weight box reads 0")
    key("Return")
    wait_check(lambda: label_shown(main_window(), "正しい身長・体重と体脂肪率を入力して下さい。"),
               "weight 0 is refused with a request for proper input")
    main = main_window()
    check(not sensitive(main, "見てみよう"), "見てみよう stays disabled after refused input")
    check(find(main, pyatspi.ROLE_PUSH_BUTTON, "計算実行") is not None,
          "the go button is called 計算実行 again")
    check(not label_shown(main, "あなたのはむ数は 104匹 です。"), "the earlier count is gone")

    # A refused calculation leaves nothing to be stale.
    type_text("5")
    # The name changes, if at all, before the box can be read back as 05.
    wait_check(lambda: contents(text_box(main_window(), "体重")) == "05", "the weight box reads 05")
    check(find(main_window(), pyatspi.ROLE_PUSH_BUTTON, "計算実行") is not None,
          "a change after refused input keeps the name 計算実行")


def escape_ends():
    key("Escape")
    wait_check(lambda: find_app() is None, "Escape in the main window ends the program")


def main():
    steps = (worked_example, hamster_display, about_box, stale_result, refused_input, escape_ends)
    try:
        for step in steps:
            step()
    except (Failure, GLib.Error, subprocess.SubprocessError) as error:
        print(f"not ok - {error}", flush=True)
        found = find_app()
        if found is not None:
            print("\n".join(describe(found)), flush=True)
        return 1
    print(f"{len(passed)} checks passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
