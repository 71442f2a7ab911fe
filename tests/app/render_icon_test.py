#!/usr/bin/env python3
"""The icon tool draws the runner: its orange shirt in the middle of the picture, the day sky above,
at the size asked; sizes it cannot draw are refused with the usage line.

usage: render_icon_test.py ICON_TOOL
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_change_curtain_test import SCREENSHOT_ENV, read_png  # noqa: E402

SIZE = 128


def fail(message):
    print(message)
    sys.exit(1)


def main():
    tool = sys.argv[1]
    for bad in (["8", "x.png"], ["big", "x.png"], ["128"]):
        done = subprocess.run([tool, *bad], capture_output=True, text=True)
        if done.returncode != 2 or "usage: longstride_icon SIZE FILE" not in done.stderr:
            fail(f"{bad} was not refused with the usage line: rc {done.returncode}, {done.stderr!r}")
    with tempfile.TemporaryDirectory() as work:
        icon = os.path.join(work, "icon.png")
        done = subprocess.run([tool, str(SIZE), icon], capture_output=True, text=True, env=SCREENSHOT_ENV)
        if done.returncode != 0:
            fail(f"the icon tool failed: {done.stderr}")
        pixels = read_png(icon)
    if len(pixels) != SIZE * SIZE:
        fail(f"{len(pixels)} pixels, not {SIZE} x {SIZE}")

    def at(x, y):  # y from the top, as the file stores the rows
        return pixels[y * SIZE + x]

    r, g, b = at(4, 4)
    if not b > r + 20:
        fail(f"the top-left corner is not sky: {(r, g, b)}")
    # The shirt: the middle third across, the upper half down.
    shirt = sum(1 for y in range(SIZE // 5, SIZE // 2) for x in range(SIZE // 3, 2 * SIZE // 3)
                if at(x, y)[0] > 180 and 75 < at(x, y)[1] < 155 and at(x, y)[2] < 70)
    if shirt < SIZE * SIZE // 100:
        fail(f"only {shirt} pixels of the runner's orange shirt in the middle of the icon")
    print("ok")


if __name__ == "__main__":
    main()
