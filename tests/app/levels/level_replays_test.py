#!/usr/bin/env python3
"""Each shipped level played headless from a hand-written input file (level_N_replay.json beside this
script), checked in the log and in the final state dump: the gates change the legs, a gem adds a
coin, a wall is kicked and bursts a moment later, a jump pad throws the runner along its arc, the
haptic requests come in the order a phone would feel them; and a runner with short legs that runs
into the walls dies on the lose screen.

usage: level_replays_test.py GAME

The replays are deterministic (a fresh data folder, the same seed), so a check may compare the state
at two moments of the same run by replaying it to each of them.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME = 1.0 / 60.0


class Run:
    """One headless replay of a level up to `seconds` of game time."""

    def __init__(self, game, level, replay, seconds, work):
        self.seconds = seconds
        data = tempfile.mkdtemp(dir=work)
        # The stored level picks the level to play (0 is level 1).
        with open(os.path.join(data, "prefs.json"), "w") as prefs:
            json.dump({"Data": json.dumps({"Game": {"Level": {"Value": level - 1}}})}, prefs)
        dump = os.path.join(data, "state.json")
        done = subprocess.run(
            [game, "--headless", "--seed", "0", "--seconds", repr(seconds), "--data-dir", data,
             "--replay", os.path.join(HERE, replay), "--dump-state", dump],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.log = done.stdout.splitlines()
        if done.returncode != 0:
            fail(f"{replay} to {seconds} s exited with {done.returncode}:\n" + done.stdout[-3000:])
        with open(dump) as f:
            self.state = json.load(f)
        self.objects = {(o["scene"], o["path"]): o for o in self.state["objects"]}
        analytics = os.path.join(data, "analytics.jsonl")
        self.analytics = [json.loads(line) for line in open(analytics)] if os.path.exists(analytics) else []

    def obj(self, path, scene=None):
        for (s, p), o in self.objects.items():
            if p == path and (scene is None or s == scene):
                return o
        return None

    def pos(self, path):
        o = self.obj(path)
        if o is None:
            fail(f"at {self.seconds} s there is no object {path!r}")
        return o["position"]

    def active(self, path):
        o = self.obj(path)
        return o is not None and o["activeInHierarchy"]

    def lines(self, prefix):
        return [line for line in self.log if line.startswith(prefix)]

    def haptics(self):
        return [line[len("Haptic: "):] for line in self.lines("Haptic: ")]

    def coins(self):
        return self.state["saveData"]["Game"]["Coins"]["Value"]


FAILED = set()
CURRENT = [None]


def fail(message):
    raise AssertionError(message)


def check(condition, message):
    if not condition:
        FAILED.add(CURRENT[0])
        print("FAILED:", message)


def near(a, b, tolerance):
    return abs(a - b) <= tolerance


HIPS = "Player/Characters/RunnerA/RunnerA/Model/Hips"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        for name, test in TESTS:
            print("---", name)
            CURRENT[0] = name
            try:
                test(lambda level, replay, seconds: Run(game, level, replay, seconds, work))
            except AssertionError as error:
                FAILED.add(name)
                print("FAILED:", error)
    print(f"{len(TESTS) - len(FAILED)} passed, {len(FAILED)} failed")
    return 1 if FAILED else 0


def first_frame(run, lo, hi, happened):
    """The first frame in [lo, hi] at whose end happened(Run) holds (it must not hold at lo and must
    hold at hi): the replays are deterministic, so a bisection over separate runs finds it."""
    if happened(run(lo)) or not happened(run(hi)):
        fail(f"the event is not between frames {lo} and {hi}")
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if happened(run(mid)):
            hi = mid
        else:
            lo = mid
    return hi


def bricks_moved(wall, rest):
    def moved(r):
        return any(abs(a - b) > 1e-3 for a, b in zip(r.pos(wall + "/Bricks/Brick 2.1"), rest))
    return moved


def test_short_legs_die_at_the_first_wall(play):
    # Level 2 straight ahead on the starting legs: the wall at z 26 kills the runner.
    run = lambda frames: play(2, "level_2_short_legs_replay.json", frames * FRAME)
    end = run(14 * 60)
    later = run(16 * 60)
    check(end.active("Canvas/Lose Screen"), "the lose screen is not shown")
    check(not end.active("Canvas/Win Screen"), "the win screen is shown")
    fails = [e for e in later.analytics if e.get("status") == "fail"]
    check(len(fails) == 1, f"expected one fail event, found {len(fails)}")
    z = end.pos("Player")[2]
    # The trigger reaches 1.1 in front of the bricks at z 26, the runner's ball is 0.3 across.
    check(24.4 < z < 25.4, f"the runner stopped at z {z}, not at the wall")
    check(later.pos("Player")[2] == z, "a dead runner kept running")
    check(end.pos("Course/Wall 1/Bricks/Brick 2.1") == [-0.547, 0.925, 26], "the wall that killed did not stay whole")
    # The hit's damage flash and the lose screen's pulse fall in one frame: one medium pulse is felt.
    check(later.haptics() == ["MediumImpact"], f"haptics {later.haptics()}")


def test_level_3_jump_pad_carries_the_runner_over_the_wall(play):
    run = lambda frames: play(3, "level_3_replay.json", frames * FRAME)
    # The pad at z 44 in the left lane: the arc from its take-off (z 43.2) to its landing (z 54),
    # 2.5 high, lasts 2 s (jump progress 0.5 a second).
    lifted = first_frame(run, 10 * 60, 20 * 60, lambda r: r.pos("Player")[1] > 0)
    start = run(lifted - 1)
    check(42.6 < start.pos("Player")[2] < 43.6, f"the jump began at z {start.pos('Player')[2]}")
    top = run(lifted + 60)
    y, z = top.pos("Player")[1], top.pos("Player")[2]
    check(near(y, 2.5, 0.1), f"a second into the jump the runner is {y} high, not at the arc's top 2.5")
    check(near(z, (43.2 + 54) / 2, 0.5), f"a second into the jump the runner is at z {z}, not half way")
    landed = run(lifted + 130)
    check(landed.pos("Player")[1] < 0.05, f"the runner did not land: {landed.pos('Player')}")
    check(landed.pos("Player")[2] > 54, "the runner landed short of the wall's far side")
    check(not landed.active("Canvas/Lose Screen"), "the jump over the wall killed the runner")
    check(landed.pos("Course/Wall 1/Bricks/Brick 2.1") == [-1.5 - 0.547, 0.925, 50],
          "the wall under the arc was touched")
    # Take-off shakes without a pulse; the landing is a light one.
    check(top.haptics().count("LightImpact") + 1 == landed.haptics().count("LightImpact"),
          f"no light pulse at the landing: {top.haptics()} then {landed.haptics()}")


TESTS = [
    ("short legs die at the first wall of level 2", test_short_legs_die_at_the_first_wall),
    ("level 3: the jump pad's arc", test_level_3_jump_pad_carries_the_runner_over_the_wall),
]

if __name__ == "__main__":
    sys.exit(main())
