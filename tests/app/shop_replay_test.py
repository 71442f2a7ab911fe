#!/usr/bin/env python3
"""The start screen's shop and settings played headless, checked in the saved data, the log and the
state dump:

- from a save with 1000 coins, two presses on the leg-power button and one on the shield button buy
  three levels: the coins, the upgrade levels in the preference store and the prices on the buttons
  follow, no press starts the run, and the next start of the game (same data folder) begins the level
  with the legs that the main scene's leg-power curve gives for the bought level;
- with exactly the price in coins a press buys nothing and the button stays dimmed;
- the gear opens the panel and the vibration toggle switches haptics off: the win that follows pulses
  nothing, and after a restart a won level still pulses nothing, while a game left on vibrates.

usage: shop_replay_test.py GAME
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN_SCENE = os.path.join(HERE, "..", "..", "content", "main.json")

# The button centres on the 540 x 960 window, in pixels from the bottom-left.
LEG_POWER, SHIELD = [100, 115], [270, 115]
GEAR, VIBRATION_TOGGLE = [490, 850], [490, 720]
MIDDLE = [270, 480]
# The shown runner's model is lifted by 0.8 (its shape points' distance) × 1.3 per unit of legs.
MODEL = "Player/Characters/RunnerA/RunnerA/Model"
LIFT_PER_LEGS = 0.8 * 1.3

FAILED = []


def check(condition, message):
    if not condition:
        FAILED.append(message)
        print("FAILED:", message)


def save_text(coins, vibration=True):
    return json.dumps({"Game": {"Level": {"Value": 0}, "Coins": {"Value": coins}},
                       "Settings": {"SoundEnabled": {"Value": True}, "VibrationEnabled": {"Value": vibration}}})


def press(frame, position):
    return [{"frame": frame, "events": [{"type": "PointerDown", "position": position}]},
            {"frame": frame + 2, "events": [{"type": "PointerUp", "position": position}]}]


def win(frame):
    """The first touch starts the run, W wins it."""
    return press(frame, MIDDLE) + [{"frame": frame + 30, "events": [{"type": "KeyDown", "key": "W"}]},
                                   {"frame": frame + 31, "events": [{"type": "KeyUp", "key": "W"}]}]


class Run:
    """One headless run of the game in `data` (kept between runs: a restart of the game)."""

    def __init__(self, game, data, seconds, frames=None):
        args = [game, "--headless", "--log-level", "debug", "--seed", "0", "--seconds", repr(seconds),
                "--data-dir", data, "--dump-state", os.path.join(data, "state.json")]
        if frames is not None:
            replay = os.path.join(data, "replay.json")
            with open(replay, "w") as f:
                json.dump({"frames": frames}, f)
            args += ["--replay", replay]
        done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.log = done.stdout.splitlines()
        if done.returncode != 0:
            raise AssertionError(f"the game exited with {done.returncode}:\n" + done.stdout[-3000:])
        with open(os.path.join(data, "state.json")) as f:
            self.state = json.load(f)
        with open(os.path.join(data, "prefs.json")) as f:
            self.prefs = json.load(f)
        self.objects = {o["path"]: o for o in self.state["objects"]}

    def coins(self):
        return self.state["saveData"]["Game"]["Coins"]["Value"]

    def stored_save(self):
        return json.loads(self.prefs["Data"])

    def active(self, path):
        o = self.objects.get(path)
        return o is not None and o["activeInHierarchy"]

    def pos(self, path):
        return self.objects[path]["position"]

    def button_looks(self, name):
        """What the button showed at each refresh: (level text, price text, alpha)."""
        pattern = re.compile(r'UpgradeButtonView ' + re.escape(name) + r': "([^"]*)" "([^"]*)" alpha (\S+)$')
        return [(m.group(1), m.group(2), float(m.group(3))) for m in map(pattern.search, self.log) if m]

    def haptics(self):
        return [line for line in self.log if line.startswith("Haptic: ")]


def strip_comments(text):
    return re.sub(r"^\s*//.*$", "", text, flags=re.M)


def scene_curve(component):
    """The keys of the curvePower of the main scene's first `component`."""
    scene = json.loads(strip_comments(open(MAIN_SCENE).read()))

    def walk(objects):
        for o in objects:
            if component in o.get("components", {}):
                return o["components"][component]["curvePower"]["keys"]
            found = walk(o.get("children", []))
            if found:
                return found
        return None

    return walk(scene["objects"])


def evaluate(keys, t):
    """A designer curve: clamped outside its keys, cubic Hermite between them."""
    if t <= keys[0]["time"]:
        return keys[0]["value"]
    if t >= keys[-1]["time"]:
        return keys[-1]["value"]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            dt = b["time"] - a["time"]
            s = (t - a["time"]) / dt
            h00, h10, h01, h11 = 2 * s**3 - 3 * s**2 + 1, s**3 - 2 * s**2 + s, -2 * s**3 + 3 * s**2, s**3 - s**2
            return h00 * a["value"] + h10 * dt * a["outTangent"] + h01 * b["value"] + h11 * dt * b["inTangent"]
    raise AssertionError("unreachable")


def seeded(work, name, coins, vibration=True):
    data = os.path.join(work, name)
    os.makedirs(data)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump({"Data": save_text(coins, vibration)}, f)
    return data


def test_buying_leg_power_twice_and_shield_once(game, work):
    data = seeded(work, "buy", 1000)
    start = Run(game, data, 0.9)  # the level waits for the first touch
    # Run on past the save system's one-second cool-down, which gathers the later purchases' saves.
    shop = Run(game, data, 3, press(60, LEG_POWER) + press(70, LEG_POWER) + press(80, SHIELD))
    # 100 and 200 for leg power, 100 for the shield.
    check(shop.coins() == 600, f"1000 coins less 100 + 200 + 100 left {shop.coins()}")
    check(shop.stored_save()["Game"]["Coins"]["Value"] == 600, "the coins on disk are not the coins left")
    levels = {k: v for k, v in shop.prefs.items() if k.startswith("UpgradeButtonlvl")}
    check(levels == {"UpgradeButtonlvlPowerLegs": 3, "UpgradeButtonlvlShield": 2, "UpgradeButtonlvlCharacter": 1},
          f"the stored upgrade levels are {levels}")
    check(shop.button_looks("Leg Power")[-1] == ("LVL 3", "300", 1.0) and
          shop.button_looks("Shield")[-1] == ("LVL 2", "200", 1.0),
          f"the buttons show {shop.button_looks('Leg Power')[-1]} and {shop.button_looks('Shield')[-1]}")
    check(shop.active("Canvas/Shop") and shop.pos("Player") == start.pos("Player"),
          "a press on the shop started the run")
    # The purchase reshapes the runner's legs at once, before the run starts.
    legs_curve = scene_curve("UpgradeButtonPowerLegs")
    bought_legs = evaluate(legs_curve, 3 / 100)
    check(start.pos(MODEL)[1] == 0, f"the fresh runner's legs are {start.pos(MODEL)[1] / LIFT_PER_LEGS}, not 0")
    shown = shop.pos(MODEL)[1] / LIFT_PER_LEGS
    check(abs(shown - bought_legs) < 1e-4, f"after the purchase the legs are {shown}, not {bought_legs}")

    again = Run(game, data, 0.9)
    legs = again.pos(MODEL)[1] / LIFT_PER_LEGS
    check(bought_legs > 0 and abs(legs - bought_legs) < 1e-4,
          f"the next start of the game shows legs {legs}, not the curve's {bought_legs} at level 3")
    check(again.button_looks("Leg Power")[-1] == ("LVL 3", "300", 1.0) and
          again.button_looks("Shield")[-1] == ("LVL 2", "200", 1.0),
          "the next start of the game forgot the bought levels")


def test_exactly_the_price_buys_nothing(game, work):
    data = seeded(work, "poor", 100)
    run = Run(game, data, 2, press(60, LEG_POWER))
    check(run.coins() == 100, f"a press with exactly the price took the coins to {run.coins()}")
    check(run.prefs.get("UpgradeButtonlvlPowerLegs") == 1, "a press with exactly the price raised the level")
    check(run.button_looks("Leg Power") and all(look == ("LVL 1", "100", 0.4) for look in run.button_looks("Leg Power")),
          f"the unaffordable button showed {run.button_looks('Leg Power')}")
    check(run.active("Canvas/Shop"), "a press on the dimmed button started the run")
    check(run.haptics() == [], f"a refused purchase pulsed: {run.haptics()}")


def test_vibration_off_silences_every_later_pulse(game, work):
    # A game left on pulses on the win.
    on = Run(game, seeded(work, "on", 0), 3, win(60))
    check(on.active("Canvas/Win Screen") and "Haptic: MediumImpact" in on.haptics(),
          f"a won level with vibration on pulsed {on.haptics()}")

    data = seeded(work, "off", 0)
    off = Run(game, data, 3, press(40, GEAR) + press(70, VIBRATION_TOGGLE) + win(100))
    check(off.active("Canvas/Win Screen"), "the level was not won after the settings")
    check(off.haptics() == [], f"with vibration switched off the game pulsed {off.haptics()}")
    check(off.stored_save()["Settings"]["VibrationEnabled"]["Value"] is False, "the switch was not stored")

    restarted = Run(game, data, 3, win(60))
    check(restarted.active("Canvas/Win Screen"), "the level was not won after the restart")
    check(restarted.haptics() == [], f"after a restart with vibration off the win pulsed {restarted.haptics()}")
    check(restarted.state["saveData"]["Settings"]["VibrationEnabled"]["Value"] is False,
          "the restart forgot the vibration setting")


TESTS = [
    ("buying leg power twice and the shield once", test_buying_leg_power_twice_and_shield_once),
    ("exactly the price buys nothing", test_exactly_the_price_buys_nothing),
    ("vibration off silences every later pulse", test_vibration_off_silences_every_later_pulse),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for name, test in TESTS:
            print("---", name)
            before = len(FAILED)
            try:
                test(sys.argv[1], work)
            except AssertionError as error:
                FAILED.append(str(error))
                print("FAILED:", error)
            failed += len(FAILED) > before
    print(f"{len(TESTS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
