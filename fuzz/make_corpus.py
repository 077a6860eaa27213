#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/.

The seeds are the cases worth starting from: the worked examples, the
verdict boundaries, counts at the edge of 16 bits, numbers that overflow or
underflow, full-width and other scripts' digits, and grid sizes around one
cell. Rerun after changing the input format of a target; the directories are
emptied first, so they hold exactly what is listed here.

    fuzz/make_corpus.py
"""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

# Must match fuzz_ham_calc.cpp.
LOCALES = {"C": 0, "ja": 1, "de": 2, "fr": 3, "ar": 4, "fa": 5}
GRAMS = {120: 0, 40: 1, 30: 2}
SEPARATOR = b"\xff"


def ham_calc_input(tall, weight, fat, sex="woman", age="under_30", grams=120, locale="ja"):
    for text in (tall, weight, fat):
        # A text box holds five UTF-16 units; longer seeds would be cut.
        assert len(text.encode("utf-16-le")) <= 10, text
    flags = (sex == "man") | (age == "from_30") << 1 | GRAMS[grams] << 2
    texts = SEPARATOR.join(t.encode("utf-8") for t in (tall, weight, fat))
    return bytes([flags, LOCALES[locale]]) + texts


def paint_grid_input(count, width, height, species=0, argb=False, padding=0, grid=None):
    data = struct.pack("<HHHBB", count, width, height, species, int(argb) | padding << 1)
    if grid is not None:
        sx, sy, step, per_row = grid
        data += struct.pack("<bbBB", sx, sy, step, per_row)
    return data


def ham_calc_seeds():
    W, M = "woman", "man"
    U, O = "under_30", "from_30"
    seeds = {
        # The worked examples.
        "example-160-50-25-golden": ham_calc_input("160", "50", "25", W, U, 120),
        "example-160-55-20-djungarian": ham_calc_input("160", "55", "20", W, U, 40),
        "example-165-60-16-golden": ham_calc_input("165", "60", "16", W, U, 120),
        "example-155-45-14-woman-30-djungarian": ham_calc_input("155", "45", "14", W, O, 40),
        "example-170-80-28-man-30-golden": ham_calc_input("170", "80", "28", M, O, 120),
        "example-170-65-18-man-roborovski": ham_calc_input("170", "65", "18", M, U, 30),
        # Half a hamster rounds up.
        "half-up-160-50-25-djungarian": ham_calc_input("160", "50", "25", W, U, 40),
        # 16 bits: with 12 % and 120 g the count equals the weight.
        "count-32767": ham_calc_input("160", "32767", "12"),
        "count-32768": ham_calc_input("160", "32768", "12"),
        "count-99999": ham_calc_input("160", "99999", "12"),
        "weight-9e307": ham_calc_input("160", "9e307", "12"),
        "weight-1e999": ham_calc_input("160", "1e999", "12"),
        # A height that squares to nothing once NFKC writes the circled 16 out.
        "height-underflow": ham_calc_input("1e-\u246f0", "1", "12"),
        "height-1e-99": ham_calc_input("1e-99", "1", "12"),
        "height-9e99": ham_calc_input("9e99", "50", "25"),
        # A tiny count with a range far past 1e15, written out in full.
        "range-beyond-1e15": ham_calc_input("160", "9e19", "1e-20"),
        "range-beyond-1e15-de": ham_calc_input("160", "9e19", "1e-20", locale="de"),
        "range-beyond-1e15-fa": ham_calc_input("160", "9e19", "1e-20", locale="fa"),
        "weight-circled-digits": ham_calc_input("160", "\u32bf\u32bf\u32bf", "1e-9"),
        "fat-tiny": ham_calc_input("160", "50", "1e-99"),
        # Full-width input as an input method types it.
        "full-width": ham_calc_input("\uff11\uff16\uff10", "\uff15\uff10\uff0e\uff10", "\uff12\uff15\u3000"),
        "full-width-minus": ham_calc_input("160", "\uff0d\uff15\uff10", "25"),
        # Locales: separators and their own digits.
        "c-locale": ham_calc_input("160", "50", "25", locale="C"),
        "german-comma": ham_calc_input("160", "50", "19,5", locale="de"),
        "german-grouping": ham_calc_input("160", "1.000", "12", locale="de"),
        "french-grouping": ham_calc_input("160", "1\u202f000", "12", locale="fr"),
        "arabic-digits": ham_calc_input("\u0661\u0666\u0660", "\u0665\u0660", "\u0662\u0665", locale="ar"),
        "persian-digits": ham_calc_input("\u06f1\u06f6\u06f0", "\u06f5\u06f0", "\u06f2\u06f5", locale="fa"),
        # Not numbers, or not valid ones.
        "empty": ham_calc_input("", "", ""),
        "spaces": ham_calc_input("   ", "50", "25"),
        "nan": ham_calc_input("nan", "50", "25"),
        "minus-inf": ham_calc_input("160", "-inf", "25"),
        "plus-sign": ham_calc_input("+160", "50", "25"),
        "hex": ham_calc_input("0x10", "50", "25"),
        "combining-mark": ham_calc_input("16\u03010", "50", "25"),
        "control-character": ham_calc_input("\t160", "50\x00", "25"),
        "fat-negative": ham_calc_input("160", "50", "-1"),
    }
    # The verdict boundaries, on 160 cm and 50 kg.
    for fat, sex, age in [
        ("30", W, U), ("29.9", W, U), ("15", W, O), ("15.1", W, U), ("25", M, U), ("10", M, O),
        ("10.1", M, U), ("17", W, U), ("24", W, U), ("16", W, U), ("25", W, U), ("99.99", W, U),
        ("100", W, U), ("0", W, U),
    ]:
        seeds[f"fat-{fat}-{sex}-{age}"] = ham_calc_input("160", "50", fat, sex, age)
    return seeds


def paint_grid_seeds():
    return {
        "largest-count-largest-window": paint_grid_input(32767, 8000, 8000),
        "largest-count-1024x768": paint_grid_input(32767, 1024, 768),
        "screenful-640x480-djungarian": paint_grid_input(100, 640, 480, species=1),
        "one-cell-exactly-50": paint_grid_input(1, 50, 50, species=2),
        "width-49-no-cell": paint_grid_input(25, 49, 600),
        "width-9": paint_grid_input(25, 9, 600),
        "width-1": paint_grid_input(25, 1, 600),
        "width-89-one-per-row": paint_grid_input(1000, 89, 8000, species=1, padding=1),
        "height-41-cut-row": paint_grid_input(31, 1280, 41, argb=True),
        "height-11-top-row": paint_grid_input(30, 1280, 11),
        "height-1": paint_grid_input(32767, 8000, 1, species=2, padding=7),
        "count-0": paint_grid_input(0, 800, 600),
        "width-0": paint_grid_input(5000, 0, 500),
        "height-0": paint_grid_input(5000, 500, 0),
        "row-and-one": paint_grid_input(26, 1024, 200, padding=3),
        # Grids of the fuzzer's own: cells cut at every edge, cells a few
        # pixels from the edges, a step that is no whole number of vectors,
        # overlapping cells.
        "own-grid-cut-at-all-edges": paint_grid_input(400, 397, 301, grid=(-17, -13, 40, 11)),
        "own-grid-near-the-edges": paint_grid_input(35, 277, 140, species=1, grid=(2, -1, 40, 7)),
        "own-grid-step-30": paint_grid_input(1000, 641, 333, species=2, padding=1, grid=(-3, 2, 30, 22)),
        "own-grid-overlapping": paint_grid_input(900, 333, 222, argb=True, grid=(-5, -7, 17, 21)),
    }


def write(directory, seeds):
    directory.mkdir(parents=True, exist_ok=True)
    for old in directory.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (directory / name).write_bytes(data)
    print(f"{directory.relative_to(HERE.parent)}: {len(seeds)} seeds")


if __name__ == "__main__":
    write(HERE / "corpus" / "ham_calc", ham_calc_seeds())
    write(HERE / "corpus" / "paint_grid", paint_grid_seeds())
