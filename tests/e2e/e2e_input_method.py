#!/usr/bin/python3
"""Japanese input into a running Pomrick through a real input method.

    e2e_input_method.py NAME

run_input_method.sh provides the display, the buses, the input method NAME
(ibus or fcitx5, each with Mozc) and the program. Keys go through xdotool;
the text boxes and labels are read back over the accessibility bus. What is
being composed is not on that bus, so the preedit is read off the screen.

Both input methods are driven with the same keys: Hiragana_Katakana turns
Mozc's Hiragana input on, Zenkaku_Hankaku switches between it and direct
input (ibus leaves that to Mozc, fcitx5 switches Mozc off and on).

Exit code 0 when every check held, 1 otherwise.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import e2e_session as s
from e2e_session import Failure, check, wait_check, wait_for
from e2e_x11 import bind_keys, grey_pixels

INVALID_INPUT = "正しい身長・体重と体脂肪率を入力して下さい。"

# Keys the plain US map lacks: the mode keys and characters typed directly.
EXTRA_KEYS = ("Hiragana_Katakana", "Zenkaku_Hankaku", "５", "²", "①")

INK = 128  # grey levels below this are ink


# --- the input method ---------------------------------------------------------

class Mode:
    input_method = ""
    hiragana = False


def wait_fcitx5(on):
    """fcitx5 makes the program's input context in the background, and keys
    sent before it is there reach the box directly; its state says when it
    is there, and whether Mozc has the keys."""
    if Mode.input_method != "fcitx5":
        return
    state = "2" if on else "1"
    wait_for(lambda: subprocess.run(["fcitx5-remote"], capture_output=True, text=True,
                                    timeout=10).stdout.strip() == state,
             f"fcitx5 to report the focused input context {'on' if on else 'off'}")


def hiragana():
    if not Mode.hiragana:
        # From direct input Zenkaku_Hankaku gives Mozc the keys again;
        # Hiragana_Katakana then picks Hiragana whatever Mozc had before.
        s.key("Zenkaku_Hankaku", "Hiragana_Katakana")
        wait_fcitx5(on=True)
        Mode.hiragana = True


def direct():
    if Mode.hiragana:
        s.key("Zenkaku_Hankaku")
        wait_fcitx5(on=False)
        Mode.hiragana = False


# --- reading the window -------------------------------------------------------

BOXES = ("身長", "体重", "体脂肪率")


def box_text(name):
    return s.contents(s.text_box(s.main_window(), name))


def result_lines():
    """The three result lines: the labels of the unnamed panel below the buttons."""
    for panel in s.children(s.main_window()):
        labels = s.children(panel)
        if (panel.getRole() == pyatspi.ROLE_PANEL and panel.name == ""
                and len(labels) == 3 and all(l.getRole() == pyatspi.ROLE_LABEL for l in labels)):
            return [l.name for l in labels]
    raise Failure("no result panel in the main window")


def box_pixels(name):
    """The inside of a text box on screen, without its frame."""
    box = s.text_box(s.main_window(), name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return [row[3:-3] for row in grey_pixels(box.x, box.y, box.width, box.height)[3:-3]]


def inked(pixels):
    """More than a cursor: ink in at least three columns."""
    return sum(any(row[x] < INK for row in pixels) for x in range(len(pixels[0]))) >= 3


def same_text(a, b):
    """True when two pictures of a box show the same text: they may differ in
    one column only, where the cursor may have blinked."""
    columns = {x for row_a, row_b in zip(a, b) for x, (p, q) in enumerate(zip(row_a, row_b))
               if (p < INK) != (q < INK)}
    return len(a) == len(b) and len(columns) <= 1


def underlined_below(composing, plain):
    """True when `composing` has an underline below the lowest row of text
    that `plain` has: the mark of a preedit."""
    text_rows = [y for y, row in enumerate(plain) if sum(v < INK for v in row) >= 2]
    if not text_rows:
        return False
    return any(sum(v < INK for v in row) >= 3 for row in composing[max(text_rows) + 1:])


def compose(name, keys, committed):
    """Types `keys` in Hiragana mode into the focused box `name`, checks that
    they stay a preedit until Enter and that Enter commits them, shown as
    `committed`. Returns the picture of the box while composing."""
    before = box_text(name)
    s.type_text(keys)
    wait_for(lambda: inked(box_pixels(name)), f"a preedit in {name}")
    # The last key may still be on its way to the preedit.
    time.sleep(s.SETTLE)
    composing = box_pixels(name)
    now = box_text(name)
    check(now == before, f"typing {keys} in Hiragana leaves {name} as it was until Enter"
          + ("" if now == before else f" (it reads {now!r})"))
    s.key("Return")
    wait_check(lambda: box_text(name) == committed, f"Enter commits {keys} into {name}, shown as {committed!r}")
    return composing


# --- the session ---------------------------------------------------------------

def start():
    bind_keys(EXTRA_KEYS)
    wait_for(s.find_app, f"the application {s.APP_NAME!r} on the accessibility bus", timeout=30)
    s.wait_main_active("the main window comes up with the keyboard focus")
    wait_check(lambda: s.has_state(s.text_box(s.main_window(), "身長"), pyatspi.STATE_FOCUSED),
               "the focus starts in 身長")
    wait_fcitx5(on=False)


def composition():
    # The same number typed half-width, as a picture to hold the committed
    # full-width one against; Mozc starts in direct input.
    direct()
    s.type_text("160.5")
    wait_check(lambda: box_text("身長") == "160.5", "direct input types 160.5 into 身長")
    time.sleep(s.SETTLE)
    typed = box_pixels("身長")
    s.key("ctrl+a", "BackSpace")
    wait_for(lambda: box_text("身長") == "", "身長 emptied")
    hiragana()
    # Mozc composes １６０．５, twice as wide as the box; once committed the
    # box holds and shows it half-width, whole.
    composing = compose("身長", "160.5", "160.5")
    check(underlined_below(composing, typed), "while composing, 身長 showed the preedit underlined")
    check(not same_text(composing, typed), "while composing, 身長 showed the preedit in full width")
    wait_check(lambda: same_text(box_pixels("身長"), typed),
               "once committed, 身長 shows １６０．５ exactly as 160.5 typed half-width")
    time.sleep(s.SETTLE)
    check(result_lines() == ["", "", ""], "the Enter that commits does not calculate")


def five_characters():
    s.key("Tab")
    wait_for(lambda: s.has_state(s.text_box(s.main_window(), "体重"), pyatspi.STATE_FOCUSED),
             "the focus in 体重")
    # Seven full-width digits composed; the box keeps five, half-width.
    compose("体重", "1234567", "12345")


def direct_input():
    direct()
    s.key("ctrl+a")
    s.type_text("50")
    # Direct input needs no Enter: the digits arrive as typed, half-width.
    wait_check(lambda: box_text("体重") == "50", "direct input replaces 12345 with half-width 50")


def calculation():
    s.key("Tab")
    hiragana()
    compose("体脂肪率", "25", "25")
    time.sleep(s.SETTLE)
    check(result_lines() == ["", "", ""], "committing ２５ does not calculate either")
    check([box_text(n) for n in BOXES] == ["160.5", "50", "25"],
          "the boxes hold 160.5, 50 and 25")
    # Nothing is being composed now, so Enter reaches the program.
    s.key("Return")
    wait_check(lambda: result_lines()[0] == "あなたのはむ数は 104匹 です。",
               "Enter with nothing composed counts 104 hamsters from full-width input")
    check(s.sensitive(s.main_window(), "見てみよう"), "見てみよう is enabled after the calculation")


def loose_full_width():
    """Look-alike digits that are no number: a superscript and a circled one."""
    direct()
    # Only the full-width forms fold: a superscript or a circled digit is no
    # number, however plausible the count it would give, and stays as typed.
    for text, shown in (("５²", "5²"), ("①", "①")):
        # Each case starts from a valid count, so a refusal must be its own.
        s.key("ctrl+a")
        s.type_text("25")
        s.key("Return")
        wait_for(lambda: result_lines()[0] == "あなたのはむ数は 104匹 です。", "the count for fat 25")
        s.key("ctrl+a")
        s.type_text(text)
        wait_check(lambda: box_text("体脂肪率") == shown, f"direct input puts {text} into 体脂肪率, shown as {shown}")
        s.key("Return")
        wait_check(lambda: result_lines()[0] == INVALID_INPUT,
                   f"fat {text} is refused with a request for proper input")


def escape_ends():
    s.key("Escape")
    wait_check(lambda: s.find_app() is None, "Escape with nothing composed ends the program")


def print_focus():
    """Which X window has the keyboard focus, for the failure report."""
    try:
        focus = subprocess.run(["xdotool", "getwindowfocus", "getwindowname", "%1", "getwindowpid", "%1"],
                               capture_output=True, text=True, timeout=10)
        print(f"focus: {' '.join(focus.stdout.split())} {focus.stderr.strip()}", flush=True)
    except subprocess.SubprocessError as error:
        print(f"focus: unknown ({error})", flush=True)


def main():
    Mode.input_method = sys.argv[1] if len(sys.argv) > 1 else "the input method"
    steps = (start, composition, five_characters, direct_input, calculation, loose_full_width,
             escape_ends)
    try:
        for step in steps:
            step()
    except (Failure, GLib.Error, OSError, subprocess.SubprocessError) as error:
        print(f"not ok - {error}", flush=True)
        found = s.find_app()
        if found is not None:
            print("\n".join(s.describe(found)), flush=True)
        print_focus()
        return 1
    print(f"{len(s.passed)} checks passed with {Mode.input_method}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
