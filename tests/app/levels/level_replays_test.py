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


# The runner's model: the legs controller lifts it by 0.8 (the distance of the shape points) × 1.3
# (coeffVisualBlendShape) per unit of the legs coefficient, so its height reads the legs.
MODEL = "Player/Characters/RunnerA/RunnerA/Model"
LIFT_PER_LEGS = 0.8 * 1.3


def speed_factor(legs):
    """speedSlowCurve of prefabs/player.json at `legs` between its keys 0 and 0.6 (Hermite, tangents 0.9)."""
    s = legs / 0.6
    h00, h10, h01, h11 = 2 * s**3 - 3 * s**2 + 1, s**3 - 2 * s**2 + s, -2 * s**3 + 3 * s**2, s**3 - s**2
    return h00 * 1 + h10 * 0.6 * 0.9 + h01 * 1.5 + h11 * 0.6 * 0.9


def half_even(x):
    return round(x)  # Python rounds halves to even, as the win screen does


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


def test_level_3_jump_pads_carry_the_runner_over_the_walls(play):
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
    # On down the left lane: the gems after the minus gate, the bystander at z 132 kicked forward
    # and to the right, the flames survived, and the last pad over the walls to the finish.
    end = run(45 * 60)
    check(end.pos("Player")[2] > 170 and not end.active("Canvas/Lose Screen"),
          f"the left lane's runner did not reach the finish alive: {end.pos('Player')}")
    check(end.coins() == 4, f"the four gems of the left lane gave {end.coins()} coins")
    figure = end.pos("Course/Bystander 4/Figure")
    check(figure[0] > -1.5 + 0.5 and figure[2] > 132 + 1, f"the bystander was not thrown: {figure}")
    check(end.pos("Course/Wall 2L/Bricks/Brick 2.1") == [-1.5 - 0.547, 0.925, 156], "the last pad did not clear the wall")


def test_level_1_gates_and_gems(play):
    run = lambda frames: play(1, "level_1_replay.json", frames * FRAME)
    # Gate 1 (+20 %, z 12): the frame its model is gone is the frame of the contact.
    hit = first_frame(run, 60, 600, lambda r: r.obj("Course/Gate 1/Model") is None)
    before, eased = run(hit - 1), run(hit + 30)
    check(before.pos(MODEL)[1] == 0 and before.haptics() == [], "the legs or haptics changed before the gate")
    legs = eased.pos(MODEL)[1] / LIFT_PER_LEGS
    check(near(legs, 0.2, 1e-4), f"25 physics steps after a +20 gate the legs are {legs}, not 0.2")
    check(eased.haptics() == ["LightImpact"], f"the gate's pulse: {eased.haptics()}")
    # The number pops up from just above the bar.
    label = "Course/Gate 1/Text Effect/Label"
    check(eased.pos(label)[1] > before.pos(label)[1] + 0.2, f"the gate's number did not pop up: {eased.pos(label)}")
    # Faster by the speed curve: 3 units a second at legs 0, curve(0.2) times that after the gate.
    slow = (before.pos("Player")[2] - run(hit - 31).pos("Player")[2]) / 0.5
    fast = (run(hit + 60).pos("Player")[2] - eased.pos("Player")[2]) / 0.5
    check(near(slow, 3.0, 0.02), f"legs 0 run at {slow} units a second, not 3")
    check(near(fast / slow, speed_factor(0.2), 0.01), f"legs 0.2 run {fast / slow} times as fast, not {speed_factor(0.2)}")
    second = run(hit + 400)  # past Gate 2L (+20 %) and the left lane's gems
    check(near(second.pos(MODEL)[1] / LIFT_PER_LEGS, 0.4, 1e-4), "two +20 gates do not add up to legs 0.4")

    # Every gem of the route counts once: a coin each, its model gone.
    gems = [f"Course/Gem {lane} {i}" for lane, count in (("L", 4), ("R", 3), ("M", 5)) for i in range(1, count + 1)]
    end = run(1919)
    check(end.coins() == 12, f"12 gems gave {end.coins()} coins")
    check(all(not end.active(g + "/Model") for g in gems), "a picked gem still shows")
    check(end.haptics() == ["LightImpact"] * 17, f"5 gates and 12 gems, one light pulse each: {end.haptics()}")
    check(near(end.pos(MODEL)[1] / LIFT_PER_LEGS, 1.2, 1e-4), "the legs stop at their highest, 1.2")
    check(not end.active("Canvas/Win Screen"), "won before the W key")

    # W wins: the reward is the level score (one point a gem) times the highest tile the runner itself
    # crossed (x5.5, the last one), and reaches the stored coins at the end of the count-up.
    won = run(1921)
    check(won.active("Canvas/Win Screen"), "W did not win")
    check(won.haptics()[-1] == "MediumImpact", "no medium pulse for the win")
    check([e["status"] for e in won.analytics] == ["start", "complete"], f"analytics {won.analytics}")
    paid = run(2400)
    check(paid.coins() == 12 + half_even(12 * 5.5), f"after the count-up the coins are {paid.coins()}")


def test_level_2_walls_kick_and_burst(play):
    run = lambda frames: play(2, "level_2_replay.json", frames * FRAME)
    # Gate 1R gives legs 0.2, which a wall's 0.2 cannot kill (death takes legs of 0.1 or less).
    rest = [-0.547, 0.925, 26]
    burst = first_frame(run, 300, 900, bricks_moved("Course/Wall 1", rest))
    # The wall's hit takes 0.2 % off the legs at contact; the first frame the model sinks is the contact.
    legs_before = run(burst - 30).pos(MODEL)[1]
    check(near(legs_before / LIFT_PER_LEGS, 0.2, 1e-4), f"legs {legs_before / LIFT_PER_LEGS} at the first wall")
    contact = first_frame(run, burst - 30, burst, lambda r: r.pos(MODEL)[1] < legs_before - 1e-6)
    delay = (burst - contact) * FRAME
    check(0.17 <= delay <= 0.24, f"the wall burst {delay} s after the contact, not about 0.2 s")
    at_contact = run(contact)
    check(at_contact.pos("Course/Wall 1/Bricks/Brick 2.1") == rest, "the bricks moved at the contact")
    check(not at_contact.haptics() or at_contact.haptics()[-1] == "LightImpact",
          f"a pulse before the burst: {at_contact.haptics()}")
    after = run(burst + 30)
    check(after.haptics()[len(at_contact.haptics()):] == ["MediumImpact"], f"the burst's pulse: {after.haptics()}")
    brick = after.pos("Course/Wall 1/Bricks/Brick 2.1")
    check(brick[2] > rest[2] + 0.3, f"the brick was not thrown forward: {brick}")
    legs_after = after.pos(MODEL)[1] / LIFT_PER_LEGS
    check(near(legs_after, 0.2 - 0.002, 1e-4), f"the wall took the legs to {legs_after}, not 0.198")
    check(not after.active("Canvas/Lose Screen"), "the wall killed a runner with legs 0.2")
    check(after.pos("Player")[2] > at_contact.pos("Player")[2] + 0.5, "the runner stopped at the wall")
    # Down the right lane to past the finish: every wall of the lane bursts, nothing kills.
    end = run(36 * 60)
    check(end.pos("Player")[2] > 140, f"the runner did not reach the finish: {end.pos('Player')}")
    check(not end.active("Canvas/Lose Screen"), "the right lane's runner died")
    for wall, x, z in (("Wall 2", 1.5, 52), ("Wall 4R", 1.5, 110), ("Wall 5R", 1.5, 124)):
        check(bricks_moved("Course/" + wall, [x - 0.547, 0.925, z])(end), f"{wall} did not burst")
    check(end.coins() == 5, f"the right lane's five gems gave {end.coins()} coins")


TESTS = [
    ("level 1: gates and gems", test_level_1_gates_and_gems),
    ("level 2: walls kick and burst", test_level_2_walls_kick_and_burst),
    ("short legs die at the first wall of level 2", test_short_legs_die_at_the_first_wall),
    ("level 3: jump pads, gems and a bystander", test_level_3_jump_pads_carry_the_runner_over_the_walls),
]

if __name__ == "__main__":
    sys.exit(main())
