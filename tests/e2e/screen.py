#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a screenshot of the whole screen for the end-to-end tests, where
the windows cannot be asked where they are (under a Wayland compositor).

  screen.py outline SHOT W H [INSET] where a skinned window of W x H pixels
                                    stands: "X Y" of its top left corner
                                    (INSET 0: a square-cornered window with
                                    the same outline)
  screen.py area RRGGBB SHOT SHOT   the box around everything that is not the
                                    background colour in both screenshots
                                    (taken with the pointer at two places,
                                    so that its picture is left out): "X Y W H"
  screen.py pixel SHOT X Y          one pixel: "RRGGBB"

A skinned window is found by its one-pixel white outline: the top row of the
rounded rectangle is white from INSET pixels in from each side (9 for the
25-pixel corner ellipses), and its left, right and bottom edges are white at
their middles. The exit status is 1 when nothing is found.
"""

import re
import subprocess
import sys

# The first and last 9 pixels of the top row lie outside a rounded outline
# with 25-pixel corner ellipses (ui/SkinRoutines.cpp, RoundRectRegion).
TOP_ROW_INSET = 9
WHITE = b"\xff\xff\xff"


class Shot:
    def __init__(self, path):
        ppm = subprocess.run(
            ["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"],
            check=True,
            capture_output=True,
        ).stdout
        # P6 <width> <height> <maxval> and one blank before the pixels.
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        self.width, self.height = int(fields.group(1)), int(fields.group(2))
        self.pixels = ppm[fields.end():]

    def at(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return self.pixels[i:i + 3]

    def row(self, y):
        return self.pixels[3 * y * self.width:3 * (y + 1) * self.width]


def white_runs(row):
    """(first pixel, pixel count) of every run of white pixels in a row."""
    for m in re.finditer(rb"\xff+", row):
        first, end = -(-m.start() // 3), m.end() // 3
        if end > first:
            yield first, end - first


def outline(shot, w, h, inset):
    run_length = w - 2 * inset
    for y in range(shot.height - h + 1):
        for first, length in white_runs(shot.row(y)):
            if length != run_length:
                continue
            x = first - inset
            if (shot.at(x, y + h // 2) == WHITE and shot.at(x + w - 1, y + h // 2) == WHITE
                    and shot.at(x + w // 2, y + h - 1) == WHITE):
                return x, y
    return None


def area(background, shot, other):
    plain = background * shot.width

    def covered(x, row, other_row):
        i = slice(3 * x, 3 * x + 3)
        return row[i] != background and other_row[i] != background

    left, right, rows = shot.width, -1, []
    for y in range(shot.height):
        row, other_row = shot.row(y), other.row(y)
        if row == plain or other_row == plain:
            continue
        xs = [x for x in range(shot.width) if covered(x, row, other_row)]
        if xs:
            rows.append(y)
            left, right = min(left, xs[0]), max(right, xs[-1])
    if not rows:
        return None
    return left, rows[0], right - left + 1, rows[-1] - rows[0] + 1


def main(argv):
    what = argv[1]
    if what == "area":
        found = area(bytes.fromhex(argv[2]), Shot(argv[3]), Shot(argv[4]))
    elif what == "outline":
        inset = int(argv[5]) if len(argv) > 5 else TOP_ROW_INSET
        found = outline(Shot(argv[2]), int(argv[3]), int(argv[4]), inset)
    elif what == "pixel":
        shot = Shot(argv[2])
        pixel = shot.at(int(argv[3]), int(argv[4]))
        found = (pixel.hex(),) if pixel else None
    else:
        sys.exit(f"unknown question {what}")
    if found is None:
        return 1
    print(" ".join(str(v) for v in found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
