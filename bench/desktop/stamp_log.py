"""The stamp logs that libpomrick_xcb_stamp.so writes (xcb_stamp.cpp), and
the stretches timed in them, for drive_desktop.py, timeline.py and
perf_stretches.py alike."""


def read(path):
    """The stamp lines as (kind, fields, time in ns), in time order; none
    while the log is not there yet. The memory line is read apart."""
    lines = []
    try:
        with open(path) as f:
            for line in f:
                words = line.split()
                # A line the program is still writing is read next time.
                if not line.endswith("\n") or not words or words[0] == "rss":
                    continue
                lines.append((words[0], words[1:-1], int(words[-1])))
    except FileNotFoundError:
        pass
    lines.sort(key=lambda entry: entry[2])
    return lines


def screen_of(lines):
    """The largest put, (width, height): the full screen in a view log."""
    sizes = [(int(f[2]), int(f[3])) for kind, f, _ in lines if kind == "put"]
    return max(sizes, key=lambda s: s[0] * s[1]) if sizes else None


def first_frame(lines):
    """The index of the first put a user can see: the first put into a
    window after that window's Expose was handed to the program. A put made
    before then lands in a window not yet on the screen. None before it."""
    exposed = set()
    for i, (kind, fields, _) in enumerate(lines):
        if kind == "expose":
            exposed.add(fields[0])
        elif kind == "put" and fields[1] in exposed:
            return i
    return None


def view_frames(lines, screen):
    """(key press time, index of the put that ends the view) for each view:
    the first put of the whole screen at 0,0 after a key press."""
    width, height = screen
    found, key = [], None
    for i, (kind, fields, t) in enumerate(lines):
        if kind == "key":
            key = t
        elif kind == "put" and key is not None and fields[2:] == [str(width), str(height), "0", "0"]:
            found.append((key, i))
            key = None  # only the first full frame after a key press
    return found


def sent_after(lines, index):
    """When the put at lines[index] went to the server: the first write to its
    socket after the put."""
    for kind, _, t in lines[index + 1:]:
        if kind == "sent":
            return t
    raise RuntimeError("a put that was never sent")
