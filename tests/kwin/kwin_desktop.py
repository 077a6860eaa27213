"""What a session under KWin needs to see and touch the desktop as a user
does: keys and pointer through KWin's fake-input protocol, the screen through
org.kde.KWin.ScreenShot2, and the windows as KWin keeps them (place, state,
stacking) through KWin scripts, whose print() lands in KWin's log."""

import itertools
import json
import os
import subprocess
import time
import uuid

import dbus

# evdev key codes (linux/input-event-codes.h).
KEY = {
    "Escape": 1, "Tab": 15, "Return": 28, "Alt": 56, "space": 57,
    "1": 2, "2": 3, "3": 4, "4": 5, "5": 6, "6": 7, "7": 8, "8": 9, "9": 10, "0": 11,
    "v": 47,
}
BUTTON_LEFT = 272


def wait_until(condition, seconds, step=0.1, tries=1):
    """Polls `condition` until it returns something true, or gives up after
    `seconds` and at least `tries` polls, and returns what it last
    returned."""
    end = time.monotonic() + seconds
    for done in itertools.count(1):
        value = condition()
        if value or (done >= tries and time.monotonic() > end):
            return value
        time.sleep(step)


class FakeInput:
    """The fake-input client, kept running for the whole session: KWin drops
    a pressed key or button when its client goes."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def _send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if answer.strip() != "ok":
            raise RuntimeError(f"fake input refused '{line}' (exit code {self.process.poll()})")

    def key(self, name, *modifiers):
        for modifier in modifiers:
            self._send(f"key {KEY[modifier]} 1")
        self._send(f"key {KEY[name]} 1")
        self._send(f"key {KEY[name]} 0")
        for modifier in reversed(modifiers):
            self._send(f"key {KEY[modifier]} 0")
        # Key repeat and the client's own handling get a moment.
        time.sleep(0.06)

    def type(self, text):
        for character in text:
            self.key(character)

    def move(self, x, y):
        self._send(f"move {x} {y}")

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.05)
        self._send(f"button {BUTTON_LEFT} 1")
        self._send(f"button {BUTTON_LEFT} 0")
        time.sleep(0.06)

    def drag(self, start, end, steps=10):
        self.move(*start)
        time.sleep(0.05)
        self._send(f"button {BUTTON_LEFT} 1")
        for step in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * step / steps,
                      start[1] + (end[1] - start[1]) * step / steps)
            time.sleep(0.02)
        self._send(f"button {BUTTON_LEFT} 0")
        time.sleep(0.06)

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(5)


class Screen:
    """One screenshot: ARGB32 premultiplied, four bytes a pixel (B, G, R, A
    in memory)."""

    def __init__(self, width, height, stride, data):
        self.width, self.height, self.stride, self.data = width, height, stride, data

    def pixel(self, x, y):
        offset = y * self.stride + 4 * x
        blue, green, red = self.data[offset:offset + 3]
        return red, green, blue

    def area(self, x, y, width, height):
        """The pixels of a rectangle, row by row, as bytes; clipped to the
        screen."""
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + width), min(self.height, y + height)
        return b"".join(self.data[row * self.stride + 4 * x0:row * self.stride + 4 * x1]
                        for row in range(y0, y1))

    def save_png(self, path):
        """Keeps the picture for whoever reads a failure (ImageMagick turns
        the PPM into a PNG)."""
        rows = []
        for y in range(self.height):
            row = self.data[y * self.stride:y * self.stride + 4 * self.width]
            out = bytearray(3 * self.width)
            out[0::3], out[1::3], out[2::3] = row[2::4], row[1::4], row[0::4]
            rows.append(bytes(out))
        ppm = path + ".ppm"
        with open(ppm, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.width, self.height))
            f.writelines(rows)
        if subprocess.run(["convert", ppm, path], capture_output=True).returncode == 0:
            os.remove(ppm)


# The window properties a check reads, as KWin's scripting names them.
WINDOW_PROPERTIES = ["caption", "resourceClass", "resourceName", "desktopFileName", "pid",
                     "minimized", "minimizable", "maximizable", "closeable", "resizeable", "moveable",
                     "transient", "modal", "active", "skipTaskbar", "fullScreen", "noBorder",
                     "stackingOrder", "dialog", "normalWindow"]

WINDOWS_SCRIPT = """
var found = [];
var windows = workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
    var w = windows[i];
    var entry = {};
    for (var k = 0; k < PROPERTIES.length; ++k)
        entry[PROPERTIES[k]] = w[PROPERTIES[k]];
    var f = w.frameGeometry, b = w.bufferGeometry;
    entry.frame = [f.x, f.y, f.width, f.height];
    entry.buffer = [b.x, b.y, b.width, b.height];
    entry.transientFor = w.transientFor ? w.transientFor.internalId.toString() : "";
    entry.id = w.internalId.toString();
    found.push(entry);
}
print(MARK + JSON.stringify(found));
"""

# Logs what happens to windows as it happens, for the states that a
# program may leave again before a poll would see them.
EVENTS_SCRIPT = """
function report(what, w) {
    print(MARK + JSON.stringify({event: what, id: w.internalId.toString(), caption: w.caption, pid: w.pid}));
}
workspace.clientMinimized.connect(function (w) { report("minimized", w); });
workspace.clientUnminimized.connect(function (w) { report("unminimized", w); });
function watch(w) {
    w.windowShown.connect(function () { report("shown", w); });
}
workspace.clientAdded.connect(function (w) { report("added", w); watch(w); });
workspace.clientRemoved.connect(function (w) { report("removed", w); });
"""


class KWin:
    """KWin on the session bus, and its log."""

    def __init__(self, log_path, work):
        self.bus = dbus.SessionBus()
        self.log_path = log_path
        self.work = work
        self.scripting = dbus.Interface(self.bus.get_object("org.kde.KWin", "/Scripting"),
                                        "org.kde.kwin.Scripting")
        self.events_mark = f"POMRICK-EVENT-{uuid.uuid4().hex} "
        self._run_script(EVENTS_SCRIPT, self.events_mark, keep=True)

    def _log_lines(self, mark):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return [line.split(mark, 1)[1] for line in log if mark in line]

    def _run_script(self, body, mark, keep=False):
        name = "pomrick-" + uuid.uuid4().hex
        folder = os.path.join(self.work, "scripts")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".js")
        with open(path, "w", encoding="utf-8") as f:
            f.write(f"var MARK = {json.dumps(mark)};\nvar PROPERTIES = {json.dumps(WINDOW_PROPERTIES)};\n")
            f.write(body)
        number = int(self.scripting.loadScript(path, name, signature="ss"))
        if number < 0:
            raise RuntimeError(f"KWin would not load the script {path}")
        script = dbus.Interface(self.bus.get_object("org.kde.KWin", f"/{number}"), "org.kde.kwin.Script")
        script.run()
        return None if keep else (name, path)

    def windows(self, pid=None):
        """Every window KWin manages, or those of one process, each a dict of
        WINDOW_PROPERTIES with frame and buffer as [x, y, width, height]."""
        mark = f"POMRICK-WINDOWS-{uuid.uuid4().hex} "
        name, path = self._run_script(WINDOWS_SCRIPT, mark)
        lines = wait_until(lambda: self._log_lines(mark), 10, 0.02)
        self.scripting.unloadScript(name)
        os.remove(path)
        if not lines:
            raise RuntimeError("a KWin script printed nothing; its errors are in KWin's log")
        windows = json.loads(lines[0])
        return [w for w in windows if pid is None or w["pid"] == pid]

    def activate(self, window_id):
        """Activates a window as a click on its task-bar entry does, which
        also brings it back from being minimised."""
        mark = f"POMRICK-ACTIVATED-{uuid.uuid4().hex} "
        body = ("var windows = workspace.clientList();\n"
                "for (var i = 0; i < windows.length; ++i)\n"
                f"    if (windows[i].internalId.toString() == {json.dumps(window_id)})\n"
                "        workspace.activeClient = windows[i];\n"
                "print(MARK + 'done');\n")
        name, path = self._run_script(body, mark)
        wait_until(lambda: self._log_lines(mark), 10, 0.02)
        self.scripting.unloadScript(name)
        os.remove(path)

    def events(self):
        return [json.loads(line) for line in self._log_lines(self.events_mark)]

    def screenshot(self):
        reading, writing = os.pipe()
        try:
            screenshots = dbus.Interface(self.bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                                         "org.kde.KWin.ScreenShot2")
            answer = screenshots.CaptureWorkspace({"native-resolution": True}, dbus.types.UnixFd(writing))
        finally:
            os.close(writing)
        chunks = []
        while chunk := os.read(reading, 1 << 20):
            chunks.append(chunk)
        os.close(reading)
        width, height, stride = int(answer["width"]), int(answer["height"]), int(answer["stride"])
        data = b"".join(chunks)
        if len(data) < stride * height:
            raise RuntimeError(f"the screenshot has {len(data)} bytes, not {stride * height}")
        return Screen(width, height, stride, data)
