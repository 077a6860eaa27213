#!/usr/bin/env python3
"""Checks a screenshot of the hamster display: the canvas covers the whole
screen in its white background, the hamsters lie in the grid a canvas of
that width has, and the count dialog covers only its own box.

    check_canvas_shot.py SHOT.ppm PER_ROW COUNT DIALOG_LEFT DIALOG_TOP DIALOG_RIGHT DIALOG_BOTTOM

PER_ROW is the number of cells a row holds at the screen's width, COUNT the
number of hamsters, and the dialog's box (its frame, right and bottom
included) is left out of the check. Prints what it found; exits 1 on the
first thing out of place.
"""

import sys

WHITE = (255, 255, 255)
# Cell k (from 0) lies at row k // PER_ROW and column k % PER_ROW, its
# origin at (10 + 40 * column, 10 + 40 * row); a hamster's pixels lie 4 to 28
# pixels to the right of it and 1 to 30 below it.
LEFT, TOP, STEP, SPRITE_X, SPRITE_Y = 10, 10, 40, (4, 28), (1, 30)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def main():
    path = sys.argv[1]
    per_row, count = int(sys.argv[2]), int(sys.argv[3])
    dialog = tuple(int(v) for v in sys.argv[4:8])
    width, height, pixels = read_ppm(path)

    def pixel(x, y):
        i = 3 * (y * width + x)
        return tuple(pixels[i:i + 3])

    def under_dialog(x0, y0, x1, y1):
        return not (x1 < dialog[0] or x0 > dialog[2] or y1 < dialog[1] or y0 > dialog[3])

    # Which pixels some hamster box covers, by cell.
    boxes = {}
    for row in range((height - TOP) // STEP + 1):
        for column in range((width - LEFT) // STEP + 1):
            x0, y0 = LEFT + STEP * column + SPRITE_X[0], TOP + STEP * row + SPRITE_Y[0]
            boxes[(column, row)] = (x0, y0, LEFT + STEP * column + SPRITE_X[1], TOP + STEP * row + SPRITE_Y[1])

    shown = hidden = 0
    for (column, row), (x0, y0, x1, y1) in boxes.items():
        if x0 >= width or y0 >= height:
            continue
        if under_dialog(x0, y0, x1, y1):
            hidden += column < per_row and row * per_row + column < count
            continue
        painted = any(pixel(x, y) != WHITE
                      for y in range(y0, min(y1, height - 1) + 1) for x in range(x0, min(x1, width - 1) + 1))
        expected = column < per_row and row * per_row + column < count
        if painted != expected:
            raise SystemExit(f"{path}: cell {column},{row} {'shows' if painted else 'lacks'} a hamster "
                             f"({per_row} cells a row, {count} hamsters)")
        shown += painted

    # Everywhere else: the canvas's background, so the canvas covers it.
    in_box = bytearray(width * height)
    for x0, y0, x1, y1 in boxes.values():
        for y in range(y0, min(y1, height - 1) + 1):
            for x in range(x0, min(x1, width - 1) + 1):
                in_box[y * width + x] = 1
    for y in range(height):
        for x in range(width):
            if in_box[y * width + x] or dialog[0] <= x <= dialog[2] and dialog[1] <= y <= dialog[3]:
                continue
            if pixel(x, y) != WHITE:
                raise SystemExit(f"{path}: {x},{y} is {pixel(x, y)}, not the canvas's white")
    print(f"{width}x{height}: {shown} hamsters shown, {hidden} under the dialog, the rest white")
    if shown + hidden != count:
        raise SystemExit(f"{path}: {shown + hidden} hamsters on screen, not {count}")


if __name__ == "__main__":
    main()
