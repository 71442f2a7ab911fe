#!/usr/bin/env python3
"""--watch on a copy of the content while the game runs headless: a sound edit of the played level
restarts it with the new layout, and a broken edit of a prefab it places is refused with its fault in
the log while the last good level plays on. The game is ended with SIGTERM and its state dump read.

usage: watch_test.py GAME CONTENT
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GATE_AT = '"name": "Gate 1", "position": [0, 0, 12]'
GATE_MOVED = '"name": "Gate 1", "position": [0, 0, 15]'
RESTARTED = "--watch: levels/level_1.json changed; the level restarts with it"
REFUSED = "--watch: the edit of levels/level_1.json is refused; the last good level plays on"


def fail(message):
    print(message)
    sys.exit(1)


def edit(path, old, new, stamp):
    """Replaces the first `old` by `new`; with `old` None, appends `new`."""
    with open(path) as f:
        text = f.read()
    if old is not None and old not in text:
        fail(f"{path} has no {old!r} to change")
    with open(path, "w") as f:
        f.write(text + new if old is None else text.replace(old, new, 1))
    # A time of its own, whatever the file system's resolution.
    os.utime(path, (stamp, stamp))


def wait_for(log_path, fragment, count=1, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with open(log_path, errors="replace") as f:
            if f.read().count(fragment) >= count:
                return
        time.sleep(0.05)
    with open(log_path, errors="replace") as f:
        fail(f"no {fragment!r} (x{count}) in the log within {seconds} s:\n{f.read()[-3000:]}")


def main():
    game, content = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "content")
        shutil.copytree(content, copy)
        data = os.path.join(work, "data")
        os.mkdir(data)
        log_path = os.path.join(work, "game.log")
        dump = os.path.join(work, "dump.json")
        with open(log_path, "w") as log:
            process = subprocess.Popen(
                [game, "--headless", "--watch", "--content", copy, "--data-dir", data, "--seconds", "100000",
                 "--log-level", "info", "--dump-state", dump], stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_for(log_path, "--watch: watching levels/level_1.json and the ")
            level = os.path.join(copy, "levels", "level_1.json")
            stamp = time.time() + 10
            edit(level, GATE_AT, GATE_MOVED, stamp)
            wait_for(log_path, RESTARTED)
            # The restarted level is watched again before the next edit.
            wait_for(log_path, "--watch: watching levels/level_1.json and the ", count=2)
            wait_for(log_path, "StartLevel: Level_1", count=2)

            # A prefab the level places, broken: not JSON any more.
            gate = os.path.join(copy, "prefabs", "track", "boost_gate.json")
            edit(gate, None, "\n{", stamp + 10)
            wait_for(log_path, REFUSED)
            wait_for(log_path, "prefabs/track/boost_gate.json: not JSON")
            # Some more frames of the game going on with the old level.
            time.sleep(0.5)
        finally:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                process.kill()
                fail("the game did not end on SIGTERM")
        with open(log_path, errors="replace") as f:
            output = f.read()
        if process.returncode != 0:
            fail(f"the game ended with {process.returncode}:\n{output[-3000:]}")
        if output.count(RESTARTED) != 1 or output.count("StartLevel: Level_1") != 2:
            fail(f"the broken edit restarted the level, or the sound one did not once:\n{output[-3000:]}")
        with open(dump) as f:
            state = json.load(f)
        gates = [o for o in state["objects"] if o["scene"] == "level_1" and o["path"] == "Course/Gate 1"]
        if len(gates) != 1 or gates[0]["position"] != [0, 0, 15]:
            fail(f"the level on show is not the edited one: Course/Gate 1 is {gates}")
        scenes = sorted({o["scene"] for o in state["objects"]} - {"main", "DontDestroyOnLoad"})
        if scenes != ["level_1"]:
            fail(f"the levels on show are {scenes}")
    print("ok")


if __name__ == "__main__":
    main()
