#!/usr/bin/env python3
"""A level written as only its settings, the frame and a one-gate course (minimal_level.json beside
this script) passes `longstride check`, and plays from the first touch to the win: the runner
crosses the gate, stops at the fight the frame put at the level's finish, taps its way through, and
throws the boss down the bonus row eight past the finish; the win screen comes.

usage: minimal_level_test.py GAME CONTENT
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FINISH_Z = 40


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    game, shipped = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        content = os.path.join(work, "content")
        shutil.copytree(shipped, content)
        shutil.copy(os.path.join(HERE, "minimal_level.json"), os.path.join(content, "levels", "minimal.json"))
        with open(os.path.join(content, "build.json"), "w") as f:
            json.dump({"scenes": ["main.json", "levels/minimal.json"]}, f)

        check = subprocess.run([game, "check", "--content", content], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, timeout=120)
        if check.returncode != 0 or "sound" not in check.stdout:
            fail("check of the minimal level:\n" + check.stdout)

        # A tap starts the run; the runner goes straight down the middle through the gate. From 11 s
        # on a finger taps 7.5 times a second, through the fight and its finishing tap.
        frames = [{"frame": 30, "events": [{"type": "PointerDown", "position": [270, 480]}]},
                  {"frame": 32, "events": [{"type": "PointerUp", "position": [270, 480]}]}]
        for frame in range(660, 1800, 8):
            frames.append({"frame": frame, "events": [{"type": "PointerDown", "position": [270, 600]}]})
            frames.append({"frame": frame + 2, "events": [{"type": "PointerUp", "position": [270, 600]}]})
        data = os.path.join(work, "data")
        os.mkdir(data)
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({"Data": json.dumps({"Game": {"Level": {"Value": 0}, "TutorialShown": {"Value": True}}})}, f)
        replay = os.path.join(work, "replay.json")
        with open(replay, "w") as f:
            json.dump({"frames": frames}, f)
        dump = os.path.join(work, "state.json")
        run = subprocess.run([game, "--headless", "--seed", "0", "--seconds", "40", "--content", content,
                              "--data-dir", data, "--replay", replay, "--dump-state", dump],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        if run.returncode != 0:
            fail(f"the run exited with {run.returncode}:\n" + run.stdout[-3000:])
        with open(dump) as f:
            state = json.load(f)
        objects = {o["path"]: o for o in state["objects"] if o["scene"] in ("minimal", "main")}
        sounds = [s["name"] for s in state["audio"]["played"]]

    def z(path):
        if path not in objects:
            fail(f"no object {path!r} in the dump")
        return objects[path]["position"][2]

    if z("Level 1/Finish") != FINISH_Z:
        fail(f"the finish is at z {z('Level 1/Finish')}, not at the level's {FINISH_Z}")
    if "gate_up" not in sounds:
        fail(f"the runner never crossed the gate; the sounds were {sounds}")
    # The fight holds the runner at its fight point (3.3 past the finish), pushed on a little by the hits.
    if not FINISH_Z + 3 < z("Player") < FINISH_Z + 6:
        fail(f"the runner is at z {z('Player')}, not at the fight after the finish at {FINISH_Z}")
    # The thrown boss lands on the bonus row, which starts eight past the finish.
    if not z("Boss Fight/Boss/Figure") > FINISH_Z + 8:
        fail(f"the boss lies at z {z('Boss Fight/Boss/Figure')}, short of the bonus row at {FINISH_Z + 8}")
    if not objects["Canvas/Win Screen"]["activeInHierarchy"]:
        fail("the level was not won: no win screen at 40 s")
    print("the minimal level plays to its win")


if __name__ == "__main__":
    main()
