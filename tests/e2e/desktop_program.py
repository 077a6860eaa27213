"""The program as the sessions on a real desktop meet it (e2e_gnome.py under
GNOME Shell, tests/kwin/kwin_session.py under KWin): what its windows are
called and how large they are, the screen the runners give the compositor,
and starting, driving and ending the program."""

import os
import subprocess

TITLE = "ポムリック"
ABOUT_TITLE = "バージョン情報"
# The Wayland app id, and the desktop entry's name without ".desktop".
APP_ID = "io.github.pomrick.Pomrick"

# Client areas in pixels (twips / 15): the main window 9390 x 5535, the count
# dialog 6000 x 1515, the about box 5040 x 1980.
MAIN = (626, 369)
COUNT = (400, 101)
ABOUT = (336, 132)

# The virtual monitor of run_gnome.sh and run_kwin.sh.
SCREEN = (1920, 1080)


def start_program(path, work, env):
    """Starts the program with the environment `env`, its output going to
    program.log in the folder `work`."""
    with open(os.path.join(work, "program.log"), "w") as log:
        return subprocess.Popen([path], env=env, stdout=log, stderr=subprocess.STDOUT)


def stop_program(process):
    """Ends the program where a check left it running."""
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()


def type_worked_example(type_text, key):
    """160 cm, 50 kg and 25 % with Enter, from the height box, where the focus
    starts: a valid calculation, which enables the view button."""
    type_text("160")
    key("Tab")
    type_text("50")
    key("Tab")
    type_text("25")
    key("Return")
