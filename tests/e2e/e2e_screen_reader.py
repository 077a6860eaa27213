#!/usr/bin/python3
"""One session with Pomrick as a blind keyboard user hears it from Orca.

Starts Orca, then the program, sends keys with xdotool and checks what Orca
says, from the "SPEECH OUTPUT" lines of Orca's debug log, and where the focus
is, over the accessibility bus. run_screen_reader.sh provides the display,
the buses, the window manager and the speech server.

    e2e_screen_reader.py PROGRAM WORK_DIR THEME

Exit code 0 when every check held, 1 otherwise.
"""

import os
import re
import signal
import subprocess
import sys
import threading
import time
import tty

import pyatspi
from gi.repository import GLib

from e2e_session import (APP_NAME, Failure, children, descendants, find_app, has_state, key, type_text,
                         wait_for)

STEP_TIMEOUT = 20  # seconds Orca may take to say something after a key

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: ?\{.*\})?$")


class Orca:
    """Orca with its debug log read as it is written.

    Orca writes its debug file through a buffer that is emptied only when
    full, unless the file is a terminal: handed a pseudo-terminal, it writes
    each line as it happens, so what it says can be followed live.
    """

    def __init__(self, work):
        self.work = work
        self.said = []  # every utterance, in order
        self._lock = threading.Condition()
        self.process = None

    def start(self):
        master, slave = os.openpty()
        tty.setraw(slave)
        # Handed over by descriptor: opening a pseudo-terminal again by its
        # name may be refused in a container.
        with open(os.path.join(self.work, "orca.out"), "wb") as out:
            self.process = subprocess.Popen(
                ["orca", "-u", os.path.join(self.work, "orca-prefs"), "-e", "speech", "-d", "braille",
                 "--debug-file", f"/proc/self/fd/{slave}"],
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, pass_fds=(slave,))
        os.close(slave)
        threading.Thread(target=self._read, args=(master,), daemon=True).start()

    def _read(self, master):
        pending = b""
        with open(os.path.join(self.work, "orca-debug.log"), "wb") as debug_log, \
                open(os.path.join(self.work, "orca-speech.log"), "w", encoding="utf-8") as speech_log:
            while True:
                try:
                    data = os.read(master, 65536)
                except OSError:  # Orca closed its end
                    break
                if not data:
                    break
                debug_log.write(data)
                pending += data
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    match = SPEECH.search(line.decode("utf-8", "replace").rstrip("\r"))
                    if match:
                        speech_log.write(match.group(1) + "\n")
                        speech_log.flush()
                        with self._lock:
                            self.said.append(match.group(1))
                            self._lock.notify_all()
        os.close(master)

    def mark(self):
        """Where the next utterance will go; hand it to wait_said."""
        with self._lock:
            return len(self.said)

    def since(self, mark):
        with self._lock:
            return self.said[mark:]

    def wait_said(self, predicate, what, mark=0, timeout=STEP_TIMEOUT):
        """The first utterance from `mark` on that predicate holds for."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for utterance in self.said[mark:]:
                    if predicate(utterance):
                        return utterance
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    heard = "".join(f"\n    {u!r}" for u in self.said[mark:]) or " nothing"
                    raise Failure(f"Orca did not say {what}; it said:{heard}")
                self._lock.wait(min(left, 0.5))

    def stop(self):
        stop_process(self.process)


def stop_process(process, grace=5):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# --- reading the accessibility tree -----------------------------------------

def focused():
    """The object with the keyboard focus in the program, if any."""
    app = find_app()
    if app is None:
        return None
    for window in children(app):
        if not has_state(window, pyatspi.STATE_ACTIVE):
            continue
        for acc in descendants(window):
            if has_state(acc, pyatspi.STATE_FOCUSED):
                return acc
    return None


def focus_is(role, name):
    acc = focused()
    return acc is not None and acc.getRole() == role and acc.name == name


def programs_on_bus():
    desktop = pyatspi.Registry.getDesktop(0)
    return [app for app in children(desktop) if app.name == APP_NAME]


# --- checks -----------------------------------------------------------------

passed = []


def ok(what):
    passed.append(what)
    print(f"ok - {what}", flush=True)


def check(condition, what):
    if not condition:
        raise Failure(what)
    ok(what)


def hears(orca, mark, predicate, what):
    utterance = orca.wait_said(predicate, what, mark)
    ok(f"Orca says {utterance!r}")
    return utterance


# --- the session ------------------------------------------------------------

def text_box_said(name):
    # A text box is read by its words and its role, without the access key
    # its label shows ("身長(T)").
    return lambda u: u.startswith(f"{name} text") and "(" not in u


def session(orca, theme):
    mark = 0
    wait_for(find_app, f"the application {APP_NAME!r} on the accessibility bus", timeout=30)
    hears(orca, mark, text_box_said("身長"), "the height box by its name and role")
    # With the window comes the way to the about box, which the keyboard
    # has no control to reach.
    hears(orca, mark, lambda u: u == "F1キーでバージョン情報を表示します。", "the key to the about box")
    wait_for(lambda: focus_is(pyatspi.ROLE_TEXT, "身長"), "the focus in the height box")
    check(len(programs_on_bus()) == 1, f"one application named {APP_NAME!r} on the bus ({theme} theme)")

    type_text("160")
    mark = orca.mark()
    key("Tab")
    hears(orca, mark, text_box_said("体重"), "the weight box by its name and role")
    type_text("50")
    mark = orca.mark()
    key("Tab")
    hears(orca, mark, text_box_said("体脂肪率"), "the fat box by its name and role")
    type_text("25")

    # Enter writes the result into labels elsewhere in the window; Orca
    # must read it out while the focus stays in the fat box.
    mark = orca.mark()
    key("Return")
    result = hears(orca, mark, lambda u: "あなたのはむ数は 104匹 です。" in u, "the new result after Enter")
    for part in ("あなたの適正はむ数は 71匹 ～ 100匹 です。", "19.5", "-11.2", "56.3"):
        check(part in result, f"the result read out holds {part!r}")
    check(focus_is(pyatspi.ROLE_TEXT, "体脂肪率"), "the focus stays in the fat box after Enter")

    # Tab goes on through the option groups: each is named once as the focus
    # enters it, before the option.
    for group, option in (("性別", "女性"), ("年齢", "29歳以下"), ("はむの種類", "ゴールデンハムスター")):
        mark = orca.mark()
        key("Tab")
        said_option = orca.wait_said(lambda u, o=option: u.rstrip(". ") == o, f"the option {option!r}", mark)
        said = orca.since(mark)
        before = said[:said.index(said_option)]
        check([u for u in said if group in u] == [f"{group} panel."] and f"{group} panel." in before,
              f"Orca names the group {group!r} once, before {option!r}: {said}")

    # Alt+W selects the whole weight box, so 0 replaces 50: refused.
    key("alt+w")
    wait_for(lambda: focus_is(pyatspi.ROLE_TEXT, "体重"), "the focus in the weight box after Alt+W")
    type_text("0")
    mark = orca.mark()
    key("Return")
    hears(orca, mark, lambda u: "正しい身長・体重と体脂肪率を入力して下さい。" in u, "the refusal after Enter")
    check(focus_is(pyatspi.ROLE_TEXT, "体重"), "the focus stays in the weight box after a refusal")

    # F1 opens the about box as a click on a picture would; closing it
    # brings the user back where they were.
    mark = orca.mark()
    key("F1")
    hears(orca, mark, lambda u: "バージョン情報" in u, "the about box after F1")
    wait_for(lambda: focus_is(pyatspi.ROLE_PUSH_BUTTON, "OK"), "the focus on OK in the about box")
    mark = orca.mark()
    key("Return")
    hears(orca, mark, text_box_said("体重"), "the weight box once the about box has closed")
    wait_for(lambda: focus_is(pyatspi.ROLE_TEXT, "体重"), "the focus back in the weight box")

    key("Escape")


def main():
    program, work, theme = sys.argv[1:4]
    # The shell stops us with SIGTERM when its time is up: stop Orca and the
    # program on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    orca = Orca(work)
    pomrick = None
    try:
        orca.start()
        orca.wait_said(lambda _: True, "anything at start-up", timeout=30)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # Without AT_SPI_BUS_ADDRESS Qt asks the session bus for the
        # accessibility bus; given it, Qt 6.4 connects but never registers.
        env.pop("AT_SPI_BUS_ADDRESS", None)
        if theme == "gtk3":
            env["QT_QPA_PLATFORMTHEME"] = "gtk3"
        with open(os.path.join(work, "program.log"), "wb") as out:
            pomrick = subprocess.Popen([program], env=env, stdout=out, stderr=subprocess.STDOUT)
        session(orca, theme)
        try:
            code = pomrick.wait(15)
        except subprocess.TimeoutExpired:
            raise Failure("the program is still running after Escape")
        check(code == 0, f"the program ends with exit code 0 after Escape (got {code})")
    except (Failure, GLib.Error, subprocess.SubprocessError) as error:
        print(f"not ok - {error}", flush=True)
        if orca.process is not None and orca.process.poll() is not None:
            with open(os.path.join(work, "orca.out"), encoding="utf-8", errors="replace") as out:
                sys.stdout.write("".join(f"orca: {line}" for line in out))
        try:
            with open(os.path.join(work, "program.log"), encoding="utf-8", errors="replace") as out:
                sys.stdout.write("".join(f"pomrick: {line}" for line in out))
        except FileNotFoundError:
            pass
        return 1
    finally:
        stop_process(pomrick)
        orca.stop()
    print(f"{len(passed)} checks passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
