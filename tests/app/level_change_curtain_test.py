#!/usr/bin/env python3
"""The loading curtain covers every level change: continue on the win screen, the level label's
restart button and try again on the lose screen. Each change is replayed headless and screenshotted at
every frame from the press until well after the curtain has lifted; each frame must show the curtain
or the new level's start: never black, never the old result screen, never a camera on its way from
where the old level left it.

usage: level_change_curtain_test.py GAME

The window is small (108 x 192, a fifth of the phone's 540 x 960) so that the pictures decode fast;
the screen scales with it, so the taps are a fifth of their phone positions too.
"""
import concurrent.futures
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

WIDTH, HEIGHT = 108, 192
FRAME = 1.0 / 60.0
# Frames after the press that are checked: the load takes about six, the curtain's fade twelve more.
FRAMES_AFTER = 24
# Where the camera rests once the change is long over and the runner waits for the first touch.
SETTLED_AFTER = 60


def tap(frame, x, y):
    return [{"frame": frame, "events": [{"type": "PointerDown", "position": [x, y]}]},
            {"frame": frame + 2, "events": [{"type": "PointerUp", "position": [x, y]}]}]


START = tap(30, 54, 96)  # the first touch starts the run
CONTINUE_OR_TRY_AGAIN = (54, 32)  # the result screens' button, low in the middle
RESTART = (10, 182)  # the level label's button, top left

CASES = [
    # (name, stored level, input, frame of the press's release, level loaded after it, old screen)
    ("continue", 0,
     START + [{"frame": 90, "events": [{"type": "KeyDown", "key": "W"}]},
              {"frame": 91, "events": [{"type": "KeyUp", "key": "W"}]}] + tap(300, *CONTINUE_OR_TRY_AGAIN),
     302, "level_2", "Canvas/Win Screen"),
    # Two seconds into the run, away from the start.
    ("restart", 0, START + tap(150, *RESTART), 152, "level_1", None),
    # Level 2 on the starting legs dies at its first wall; the lose screen is up by nine seconds.
    ("try again", 1, tap(30, 54, 96) + tap(600, *CONTINUE_OR_TRY_AGAIN), 602, "level_2", "Canvas/Lose Screen"),
]


def fail(message):
    print(message)
    sys.exit(1)


def read_png(path):
    """Width, height, bytes per pixel and the unfiltered rows of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or colour not in (2, 6):
        fail(f"{path}: not an 8-bit RGB or RGBA picture")
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return [tuple(row[k:k + 3]) for row in rows for k in range(0, stride, bpp)]


# Under the sanitizers, Mesa's GL driver keeps allocations until the process ends, which the leak
# check would report at the end of every screenshot run (the render tests suppress them by name).
SCREENSHOT_ENV = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")


class Frame:
    """The picture and the state dump of one frame of a replay."""

    def __init__(self, game, level, replay, frame, work):
        data = tempfile.mkdtemp(dir=work)
        with open(os.path.join(data, "prefs.json"), "w") as prefs:
            json.dump({"Data": json.dumps({"Game": {"Level": {"Value": level}}})}, prefs)
        shot, dump = os.path.join(data, "shot.png"), os.path.join(data, "state.json")
        done = subprocess.run(
            [game, "--headless", "--seed", "0", "--window", f"{WIDTH}x{HEIGHT}", "--data-dir", data,
             "--replay", replay, "--screenshot", shot, "--at", repr(frame * FRAME), "--dump-state", dump],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120, env=SCREENSHOT_ENV)
        if done.returncode != 0:
            fail(f"frame {frame} of {replay} exited with {done.returncode}:\n" + done.stdout[-2000:])
        self.frame = frame
        self.pixels = read_png(shot)
        with open(dump) as f:
            state = json.load(f)
        self.objects = {(o["scene"], o["path"]): o for o in state["objects"]}
        self.scenes = {scene for scene, _ in self.objects}

    def camera(self):
        return self.objects[("main", "Main Camera")]["position"]

    def shown(self, path):
        o = self.objects.get(("main", path))
        return o is not None and o["activeInHierarchy"]

    def brightness(self):
        return sum(sum(p) for p in self.pixels) / (3 * len(self.pixels))

    def share_near(self, colour, tolerance=4):
        near = sum(1 for p in self.pixels if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))
        return near / len(self.pixels)


def most_common(pixels):
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    return max(counts, key=counts.get)


def check_change(name, frames, settled, level_scene, old_screen):
    errors = []
    before, press = frames[0], frames[1]
    if old_screen and not before.shown(old_screen):
        errors.append(f"{name}: {old_screen} is not up on the frame before the press; the replay missed it")
    # The press's own frame already shows the full curtain: one colour over the whole screen.
    curtain = most_common(press.pixels)
    if press.share_near(curtain) < 0.97:
        errors.append(f"{name}: frame {press.frame}, the press, is not covered by the curtain")
    start = settled.camera()
    covered = 0
    for f in frames[1:]:
        where = f"{name}: frame {f.frame}"
        if f.brightness() < 40 or sum(1 for p in f.pixels if max(p) < 24) > 0.25 * len(f.pixels):
            errors.append(f"{where} is black (mean brightness {f.brightness():.0f})")
        if old_screen and f.shown(old_screen):
            errors.append(f"{where} still shows {old_screen}")
        if f.share_near(curtain) >= 0.97:
            covered += 1
            continue
        # Anything that shows through the curtain is the new level, filmed from its start.
        if level_scene not in f.scenes:
            errors.append(f"{where} shows through the curtain before {level_scene} is loaded")
        if any(abs(a - b) > 1e-3 for a, b in zip(f.camera(), start)):
            errors.append(f"{where} shows the camera at {f.camera()}, not at the level's start {start}")
    if covered < 2:
        errors.append(f"{name}: the curtain covered {covered} frames, not the whole load")
    last = frames[-1]
    if last.share_near(curtain) > 0.5:
        errors.append(f"{name}: the curtain is still up {FRAMES_AFTER} frames after the press")
    return errors


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    game = sys.argv[1]
    errors = []
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(6) as pool:
        jobs = []
        for name, level, frames, release, level_scene, old_screen in CASES:
            replay = os.path.join(work, name.replace(" ", "_") + ".json")
            with open(replay, "w") as f:
                json.dump({"frames": frames}, f)
            wanted = list(range(release - 1, release + FRAMES_AFTER + 1)) + [release + SETTLED_AFTER]
            runs = [pool.submit(Frame, game, level, replay, frame, work) for frame in wanted]
            jobs.append((name, level_scene, old_screen, runs))
        for name, level_scene, old_screen, runs in jobs:
            shots = [run.result() for run in runs]
            errors += check_change(name, shots[:-1], shots[-1], level_scene, old_screen)
    if errors:
        fail("\n".join(errors))
    print("ok")


if __name__ == "__main__":
    main()
