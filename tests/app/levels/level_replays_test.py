#!/usr/bin/env python3
"""Each shipped level played headless from a hand-written input file (level_N_replay.json beside this
script), checked in the log and in the final state dump: the gates change the legs, a gem adds a
coin, a wall is kicked and bursts a moment later, a jump pad throws the runner along its arc, the
haptic requests come in the order a phone would feel them and the effects in the order they would be
heard (the silent audio backend's record in the dump); an enemy kicked by long legs flies off and
the kill count rises, one met with short legs punches the runner; and a runner with short legs that
runs into the walls dies on the lose screen.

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
        if not isinstance(replay, str):  # frames made by the test itself
            path = os.path.join(data, "replay.json")
            with open(path, "w") as f:
                json.dump({"frames": replay}, f)
            replay = path
        # The stored level picks the level to play (0 is level 1).
        with open(os.path.join(data, "prefs.json"), "w") as prefs:
            json.dump({"Data": json.dumps({"Game": {"Level": {"Value": level - 1}}})}, prefs)
        dump = os.path.join(data, "state.json")
        done = subprocess.run(
            [game, "--headless", "--log-level", "debug", "--seed", "0", "--seconds", repr(seconds), "--data-dir", data,
             "--replay", os.path.join(HERE, replay), "--dump-state", dump],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.log = done.stdout.splitlines()
        if done.returncode != 0:
            fail(f"{os.path.basename(replay)} to {seconds} s exited with {done.returncode}:\n" + done.stdout[-3000:])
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

    def sounds(self):
        return [s["name"] for s in self.state["audio"]["played"]]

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


def route(replay):
    """The frames of a level's replay (beside this script) without its W key: the run's steering alone."""
    with open(os.path.join(HERE, replay)) as f:
        text = "\n".join(line for line in f if not line.lstrip().startswith("//"))
    return [f for f in json.loads(text)["frames"] if not any(e.get("key") == "W" for e in f["events"])]


def taps(start, end):
    """A finger tapping about 8 times a second from frame `start` to `end`: down, and up two frames later."""
    frames, frame, step = [], start, 7
    while frame < end:
        frames.append({"frame": frame, "events": [{"type": "PointerDown", "position": [270, 600]}]})
        frames.append({"frame": frame + 2, "events": [{"type": "PointerUp", "position": [270, 600]}]})
        frame, step = frame + step, 15 - step
    return frames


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
    # (The hit and the lost run sound in the same frame, the lost run asked for first.)
    check(sorted(later.sounds()) == ["hit", "lose"], f"the killing wall sounds {later.sounds()}")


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
    check(sorted(end.sounds()) == ["gate_up"] * 5 + ["gem"] * 12, f"5 rising gates and 12 gems: {end.sounds()}")
    # (By now the runner hovers in the boss fight: its model is lifted by the legs above the runner.)
    lift = end.pos(MODEL)[1] - end.pos("Player")[1]
    check(near(lift / LIFT_PER_LEGS, 1.2, 1e-4), "the legs stop at their highest, 1.2")
    check(not end.active("Canvas/Win Screen"), "won before the W key")

    # W wins in the middle of the boss fight, which holds the runner at the finish: no tile has been
    # touched (the runner never reaches the row), so the reward is the level score times 0.
    won = run(1921)
    check(won.active("Canvas/Win Screen"), "W did not win")
    check(won.haptics()[-1] == "MediumImpact", "no medium pulse for the win")
    check(won.sounds()[-1] == "win", f"the win did not sound: {won.sounds()[-3:]}")
    check([e["status"] for e in won.analytics] == ["start", "complete"], f"analytics {won.analytics}")
    check(won.pos("Player")[2] < 118, f"the runner ran on to the bonus row: {won.pos('Player')}")
    paid = run(2400)
    check(paid.coins() == 12, f"after the count-up of a reward of 0 the coins are {paid.coins()}")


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
    check(at_contact.sounds()[-1:] == ["wall_kick"], f"the kick did not sound: {at_contact.sounds()}")
    check(after.sounds()[len(at_contact.sounds()):] == ["wall_burst"], f"the burst's sound: {after.sounds()}")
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


KILLS = "EnemiesManager currentMaxKills = "


def kills(run):
    """The level's kill count in the latest of the lines its enemies manager writes every physics step."""
    lines = run.lines(KILLS)
    return int(lines[-1][len(KILLS):]) if lines else None


def test_level_2_long_legs_kick_the_enemies_flying(play):
    run = lambda frames: play(2, "level_2_replay.json", frames * FRAME)
    # The right lane's enemy at z 44 stands after two + gates: legs of about 0.5 kick it (0.25 do).
    figure, rest = "Course/Enemy 2R/Body/Figure", [1.5, 0, 44]
    thrown = first_frame(run, 300, 1200, lambda r: r.pos(figure) != rest)
    before = run(thrown - 10)
    legs = before.pos(MODEL)[1] / LIFT_PER_LEGS
    check(legs >= 0.25, f"legs {legs} at the enemy are too short for this check")
    check(kills(before) == 0, f"the kill count before the kick is {kills(before)}")
    check(before.pos("Player")[2] < rest[2], "the runner passed the enemy before it was thrown")
    after = run(thrown + 30)
    check(kills(after) == 1, f"the kill count after the kick is {kills(after)}")
    check(after.haptics()[len(before.haptics()):] == ["MediumImpact"], f"the throw's pulse: {after.haptics()}")
    flown = after.pos(figure)
    check(flown[2] > rest[2] + 2 and flown[0] > rest[0] + 0.5, f"the enemy did not fly forward and right: {flown}")
    check(near(after.pos(MODEL)[1] / LIFT_PER_LEGS, legs, 1e-4), "the kick cost the runner leg length")
    check(not after.active("Canvas/Lose Screen"), "the kick killed the runner")
    # Down the lane the patrolling enemy at z 102 goes the same way; the left lane's stay where they are.
    end = run(36 * 60)
    check(kills(end) == 2, f"the right lane's two enemies gave a kill count of {kills(end)}")
    check(end.pos("Course/Enemy 3L/Body/Figure") == [-1.5, 0, 102], "the left lane's enemy at z 102 was touched")
    check(not end.active("Canvas/Lose Screen"), "the right lane's runner died")


def test_level_3_short_legs_are_punched_by_an_enemy(play):
    run = lambda frames: play(3, "level_3_right_lane_replay.json", frames * FRAME)
    # Gate 1R (+20 %) leaves legs of 0.2, short of the 0.25 that kick: the enemy at z 20 punches.
    figure, rest = "Course/Enemy 1R/Body/Figure", [1.5, 0, 20]
    legs_before = run(5 * 60).pos(MODEL)[1]
    check(near(legs_before / LIFT_PER_LEGS, 0.2, 1e-4), f"legs {legs_before / LIFT_PER_LEGS} after the gate")
    hit = first_frame(run, 5 * 60, 12 * 60, lambda r: r.pos(MODEL)[1] < legs_before - 1e-4)
    at, just_before = run(hit), run(hit - 1)
    check(at.pos("Player")[2] < rest[2], f"the punch came at z {at.pos('Player')[2]}, past the enemy")
    check(at.haptics()[len(just_before.haptics()):] == ["MediumImpact"], f"the punch's pulse: {at.haptics()}")
    flash = "SmoothChangeColor _endColor"
    check(any(l.startswith(flash) for l in at.log) and not any(l.startswith(flash) for l in just_before.log),
          "no damage flash at the punch")
    after = run(hit + 60)
    legs_after = after.pos(MODEL)[1] / LIFT_PER_LEGS
    # A tenth of the legs, and the hit check's 0.05 % of them.
    check(near(legs_after, 0.2 - 0.1 - 0.0005, 1e-3), f"the punch left legs of {legs_after}, not about 0.1")
    check(after.pos(figure) == rest, f"the enemy that punched was thrown: {after.pos(figure)}")
    check(kills(after) == 0, f"the kill count is {kills(after)}")
    check(not after.active("Canvas/Lose Screen") and after.pos("Player")[2] > rest[2] + 1,
          "the punched runner did not run on")


# The boss fight of each level (prefabs/boss_fight.json placed at the level's finish): the level's
# route, then a finger that taps about 8 times a second from a little before the finish on.
FIGHTS = {  # level: its route, the finish's z, the bonus row's first tile's z
    1: ("level_1_replay.json", 110, 119),
    2: ("level_2_replay.json", 140, 149),
    3: ("level_3_replay.json", 170, 179),
}
FIGHT_POINT = 3.3  # prefabs/boss_fight.json: where the runner hovers, past the finish
TILE_STEP, TILE_START, TILE_VALUE_STEP = 2, 1, 0.5  # the rows: ten tiles 2 long, x1 and up by 0.5


def fight_start(play, level):
    """The first frame of the fight: the runner has left the track to hover towards the fight point."""
    replay, finish, _ = FIGHTS[level]
    run = lambda frames: play(level, route(replay), frames * FRAME)
    return first_frame(run, 5 * 60, 60 * 60, lambda r: r.pos("Player")[1] > 0.01)


def boss_fight_by_touch_alone(level):
    def test(play):
        replay, finish, first_tile = FIGHTS[level]
        start = fight_start(play, level)
        gems = play(level, route(replay), (start - 1) * FRAME).coins()
        # A finger that stops 5.2 s into the fight, just after the window has closed (its pending hit
        # included): the fight then waits on the finish-him prompt, time slowed.
        window = play(level, route(replay) + taps(start - 120, start + 312), (start + 10 * 60) * FRAME)
        check(window.active("Canvas/Fight/Finish Him Prompt"), "the finish-him prompt is not shown")
        check(window.state["timeScale"] < 0.05, f"time is not slowed for the last tap: {window.state['timeScale']}")
        check(window.active("Canvas/Fight/Hit Counter/Count"), "the hit counter is not shown")
        check(not window.active("Canvas/Fight/Tap Fast Prompt"), "the tap-fast prompt outlived the first hit")
        hits = [h for h in window.haptics()[17 if level == 1 else 0:] if h == "LightImpact"]
        fight_hits = window.coins() - gems
        # 8 taps a second with a pause of 0.2 s after each hit: a hit on about every other tap.
        check(14 <= fight_hits <= 21, f"{fight_hits} hits (coins {gems} to {window.coins()}) in the tapping window")
        # Each hit pushed the runner and the boss on together by 0.1: the push counts the hits too.
        pushed = window.pos("Boss Fight/Boss")[2] - (finish + 5)
        check(near(pushed, 0.1 * fight_hits, 1e-3), f"{fight_hits} hits pushed the boss {pushed}")
        check(near(window.pos("Player")[2], finish + FIGHT_POINT + pushed, 1e-3),
              f"the runner did not stay at the fight point: {window.pos('Player')}")
        if level == 1:  # 5 gates and 12 gems before the finish, then one light pulse a hit
            check(len(hits) == fight_hits, f"{len(hits)} light pulses for {fight_hits} hits")
        check(window.sounds().count("punch") == fight_hits, f"{window.sounds().count('punch')} punches heard")
        check("final_blow" not in window.sounds(), "the final blow sounded before the last tap")

        # The finger taps on: the last tap throws the boss down the row, and 3 + 7 × legs seconds later
        # the level is won, by touch alone.
        run = lambda frames: play(level, route(replay) + taps(start - 120, start + 60 * 60), frames * FRAME)
        won = first_frame(run, start, start + 30 * 60, lambda r: r.active("Canvas/Win Screen"))
        end = run(won + 6 * 60)
        check(end.sounds().count("final_blow") == 1 and end.sounds()[-1] == "win",
              f"the fight's end sounds {end.sounds()[-3:]}")
        check(not end.active("Canvas/Fight/Hit Counter/Count"), "the hit counter stayed after the last tap")
        check(not end.active("Canvas/Fight/Finish Him Prompt"), "the finish-him prompt stayed after the last tap")
        check(end.state["timeScale"] == 1, f"time runs at {end.state['timeScale']} after the fight")
        check([e["status"] for e in end.analytics] == ["start", "complete"], f"analytics {end.analytics}")
        check(end.pos("Player")[2] < first_tile - 1, f"the runner reached the bonus row: {end.pos('Player')}")
        boss = end.pos("Boss Fight/Boss/Figure")
        check(boss[2] > first_tile - 1 and boss[1] > -0.5, f"the boss did not land on the row: {boss}")
        # The reward is the level score (one point a gem) times the highest tile the boss touched:
        # the one its lying body (its middle at most 1.7 from its feet, and 1.7 long each way) reaches.
        hit_coins = run(won - 1).coins() - gems
        check(hit_coins == fight_hits, f"{hit_coins} coins in the fight, not one for each of {fight_hits} hits")
        reward = end.coins() - gems - hit_coins
        values = [TILE_START + TILE_VALUE_STEP * i for i in range(10)]
        reach = [v for i, v in enumerate(values) if first_tile + TILE_STEP * i - 1 <= boss[2] + 3.4]
        paid = [v for v in reach if half_even(gems * v) == reward]
        check(paid and paid[-1] >= reach[-1] - 2 * TILE_VALUE_STEP,
              f"a reward of {reward} for {gems} points is not the highest tile under the boss at z {boss[2]}")
    return test


def test_the_fight_waits_for_the_tap_after_the_window(play):
    # Taps that stop before the window closes leave the fight waiting on one more tap: no ending, no
    # slow motion, the boss in its place, however long it takes. That tap is one more hit, and the
    # ending follows.
    replay, finish, _ = FIGHTS[1]
    start = fight_start(play, 1)
    tapping = route(replay) + taps(start + 60, start + 270)
    waiting = play(1, tapping, (start + 30 * 60) * FRAME)
    check(not waiting.active("Canvas/Fight/Finish Him Prompt"), "the fight went on to its end without a tap")
    check(waiting.active("Canvas/Fight/Hit Counter/Count"), "the hit counter went away")
    check(not waiting.active("Canvas/Win Screen"), "the fight was won without its last taps")
    check(waiting.state["timeScale"] == 1, f"time runs at {waiting.state['timeScale']} while the fight waits")
    boss = waiting.pos("Boss Fight/Boss/Figure")
    check(boss[1] == 0 and boss[2] < finish + 8, f"the boss left its place: {boss}")
    late = tapping + taps(start + 30 * 60, start + 30 * 60 + 1)
    hit = play(1, late, (start + 30 * 60 + 30) * FRAME)
    check(hit.coins() == waiting.coins() + 1, f"the late tap took the coins from {waiting.coins()} to {hit.coins()}")
    ending = play(1, late, (start + 32 * 60) * FRAME)
    check(ending.active("Canvas/Fight/Finish Him Prompt"), "the late tap did not lead to the ending")


TESTS = [
    ("level 1: gates and gems", test_level_1_gates_and_gems),
    ("level 2: walls kick and burst", test_level_2_walls_kick_and_burst),
    ("short legs die at the first wall of level 2", test_short_legs_die_at_the_first_wall),
    ("level 3: jump pads, gems and a bystander", test_level_3_jump_pads_carry_the_runner_over_the_walls),
    ("level 2: long legs kick the enemies flying", test_level_2_long_legs_kick_the_enemies_flying),
    ("level 3: short legs are punched by an enemy", test_level_3_short_legs_are_punched_by_an_enemy),
    ("level 1: the boss fight won by touch alone", boss_fight_by_touch_alone(1)),
    ("level 2: the boss fight won by touch alone", boss_fight_by_touch_alone(2)),
    ("level 3: the boss fight won by touch alone", boss_fight_by_touch_alone(3)),
    ("the fight waits for the tap after its window", test_the_fight_waits_for_the_tap_after_the_window),
]

if __name__ == "__main__":
    sys.exit(main())
