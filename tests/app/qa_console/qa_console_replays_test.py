#!/usr/bin/env python3
"""The QA console of the main scene, driven headless from input made by this script, checked in the
final state dump, in the save text on disk and in the log: the tap code on the hidden corner areas,
the password typed into the panel's field, a level jump, extra coins, the frame-rate display and the
preference wipe; and that a wrong password, a wrong tap order and each bad level-jump text change
nothing, the last with its reason on the panel.

usage: qa_console_replays_test.py GAME   (a build with the QA console)
"""
import json
import os
import subprocess
import sys
import tempfile

# Pixels from the bottom-left of the 540 x 960 window, where the main scene's controls sit (the
# canvas's 1080 x 1920 reference at half size).
TAP_ZERO = [8, 920]  # the hidden area at the very top-left edge
TAP_ONE = [532, 920]  # and at the top-right edge
PASSWORD_OK = [345, 380]
PASSWORD_CLOSE = [195, 380]
MENU_LEVEL_JUMP = [270, 695]
MENU_ADD_COINS = [270, 627]
MENU_CLEAR_PREFERENCES = [270, 559]
MENU_FPS = [270, 491]
MENU_CLOSE = [270, 423]
LEVEL_GO = [395, 325]

CODE = "011"  # QAConsole.codeStringForInput in content/main.json
PASSWORD = "2580"  # QAConsole.qaCodePasswordString

# The game plays the source tree's content; its build list says how many levels there are to jump to.
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content")
with open(os.path.join(CONTENT, "build.json")) as build_file:
    LEVELS = len(json.load(build_file)["scenes"]) - 1

SAVE = {"Game": {"Level": {"Value": 0}, "Coins": {"Value": 37}, "TutorialShown": {"Value": False}},
        "Settings": {"SoundEnabled": {"Value": True}, "VibrationEnabled": {"Value": True}},
        "TutorialData": {"Passed": {"Value": []}}}


class Input:
    """Frames of input from frame 40 on (the first level is up by then), a step every other frame."""

    def __init__(self):
        self.frames = []
        self.frame = 40

    def tap(self, point):
        self.frames.append({"frame": self.frame, "events": [{"type": "PointerDown", "position": point}]})
        self.frames.append({"frame": self.frame + 2, "events": [{"type": "PointerUp", "position": point}]})
        self.frame += 4
        return self

    def type(self, text):
        self.frames.append({"frame": self.frame, "text": text})
        self.frame += 2
        return self

    def taps(self, code):
        for symbol in code:
            self.tap(TAP_ZERO if symbol == "0" else TAP_ONE)
        return self

    def unlock(self):
        """The tap code, the password (the field has the focus once its panel opens) and OK."""
        return self.taps(CODE).type(PASSWORD).tap(PASSWORD_OK)

    def jump(self, text):
        return self.tap(MENU_LEVEL_JUMP).type(text).tap(LEVEL_GO)


class Run:
    """One headless run of the input on a seeded save, to `seconds` of game time."""

    def __init__(self, game, work, replay, seconds=4.0, extra_prefs=None):
        data = tempfile.mkdtemp(dir=work)
        prefs = {"Data": json.dumps(SAVE, separators=(",", ":"))}
        prefs.update(extra_prefs or {})
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump(prefs, f)
        with open(os.path.join(data, "replay.json"), "w") as f:
            json.dump({"frames": replay.frames}, f)
        dump = os.path.join(data, "state.json")
        done = subprocess.run(
            [game, "--headless", "--log-level", "info", "--seed", "0", "--seconds", repr(seconds), "--data-dir", data,
             "--replay", os.path.join(data, "replay.json"), "--dump-state", dump],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        self.log = done.stdout.splitlines()
        if done.returncode != 0:
            raise AssertionError(f"the run exited with {done.returncode}:\n" + done.stdout[-3000:])
        with open(dump) as f:
            self.state = json.load(f)
        with open(os.path.join(data, "prefs.json")) as f:
            self.prefs = json.load(f)  # whole JSON, or the test fails here
        self.save = json.loads(self.prefs["Data"]) if "Data" in self.prefs else None
        analytics = os.path.join(data, "analytics.jsonl")
        self.analytics = [json.loads(line) for line in open(analytics)] if os.path.exists(analytics) else []

    def active(self, path):
        return any(o["path"] == path and o["activeInHierarchy"] for o in self.state["objects"])

    def scenes(self):
        return sorted({o["scene"] for o in self.state["objects"]} - {"main", "DontDestroyOnLoad"})

    def game_data(self):
        return self.state["saveData"]["Game"]


CONSOLE = "Canvas/QA Console"
FAILED = []


def check(condition, message):
    if not condition:
        FAILED.append(message)
        print("FAILED:", message)


def test_unlock_jump_coins_and_fps(game, work):
    run = Run(game, work, Input().unlock().jump("3").tap(MENU_ADD_COINS).tap(MENU_FPS).tap(MENU_CLOSE)
              .tap(PASSWORD_CLOSE))
    check(run.scenes() == ["level_3"], f"after the jump to 3 the loaded levels are {run.scenes()}")
    check(run.game_data()["Level"]["Value"] == 3, f"stored level {run.game_data()['Level']} after the jump to 3")
    check(run.game_data()["Coins"]["Value"] == 37 + 5000, f"coins {run.game_data()['Coins']} after one +5000")
    check(run.save is not None and run.save["Game"] == run.game_data(),
          f"the save text on disk {run.save and run.save['Game']} is not the save data {run.game_data()}")
    check(run.active(CONSOLE + "/FPS Counter"), "the frame-rate display is not shown")
    for panel in ("Password Panel", "QA Menu", "QA Menu/Level Panel"):
        check(not run.active(f"{CONSOLE}/{panel}"), f"{panel} is still up after closing")
    # The jump goes past the game flow: the only level start reported is the first level's.
    starts = [e for e in run.analytics if e.get("status") == "start"]
    check(len(starts) == 1, f"level starts reported to analytics: {starts}")


def test_the_code_is_its_most_recent_taps(game, work):
    cases = [  # taps, whether the password panel opens
        (CODE, True),
        ("11" + CODE, True),  # earlier taps slide out
        ("0" + CODE, True),
        ("110", False),
        ("101", False),
        ("01", False),
        ("0101", False),  # never the code as its three most recent taps
        ("11111", False),
    ]
    for taps, opens in cases:
        run = Run(game, work, Input().taps(taps), seconds=1.5)
        check(run.active(CONSOLE + "/Password Panel") == opens,
              f"taps {taps}: the password panel is {'up' if not opens else 'not up'}")
        check(not run.active(CONSOLE + "/QA Menu"), f"taps {taps}: the menu is up without a password")


def test_a_wrong_password_changes_nothing(game, work):
    baseline = Run(game, work, Input(), seconds=2.5)
    for password in ["2581", "258", " 258", "0000", PASSWORD[::-1]]:
        run = Run(game, work, Input().taps(CODE).type(password).tap(PASSWORD_OK).jump("3"), seconds=2.5)
        check(not run.active(CONSOLE + "/QA Menu"), f"password {password!r} opened the menu")
        check(run.active(CONSOLE + "/Password Panel"), f"password {password!r} closed the password panel")
        check(run.scenes() == baseline.scenes() and run.state["saveData"] == baseline.state["saveData"],
              f"password {password!r} changed the levels {run.scenes()} or the save {run.state['saveData']}")


def test_each_bad_level_jump_is_refused_with_its_reason(game, work):
    cases = [  # typed, what the reason on the panel says
        ("", "No level number typed"),
        ("abc", "\"abc\" is not a whole number"),
        ("2x", "\"2x\" is not a whole number"),
        ("1.5", "\"1.5\" is not a whole number"),
        ("0", "Levels count from 1, not 0"),
        ("-2", "\"-2\" is below the first level"),
        (str(LEVELS + 1), f"\"{LEVELS + 1}\" is past the last level (there are {LEVELS})"),
        ("99999999999", "\"99999999999\" is far beyond any level"),
    ]
    for typed, reason in cases:
        run = Run(game, work, Input().unlock().jump(typed), seconds=2.5)
        refusals = [line for line in run.log if "level jump refused" in line]
        check(len(refusals) == 1 and reason in refusals[0] and f"type a level from 1 to {LEVELS}" in refusals[0],
              f"jump {typed!r}: refusals {refusals}")
        check(run.scenes() == ["level_1"], f"jump {typed!r}: loaded levels {run.scenes()}")
        check(run.game_data() == SAVE["Game"], f"jump {typed!r}: the save changed to {run.game_data()}")
        check(run.active(CONSOLE + "/QA Menu/Level Panel"), f"jump {typed!r}: the level panel closed on a refusal")


def test_the_wipe_deletes_the_store_and_writes_the_whole_save_back(game, work):
    others = {"AH_GA_Level": 4, "UpgradeButtonlvlPowerLegs": 3}
    run = Run(game, work, Input().unlock().tap(MENU_CLEAR_PREFERENCES), extra_prefs=others)
    check(sorted(run.prefs) == ["Data"], f"after the wipe the store holds {sorted(run.prefs)}")
    expected = json.loads(json.dumps(SAVE))
    expected["Game"]["Coins"]["Value"] = 0
    check(run.save == expected, f"the save written back after the wipe is {run.save}")


TESTS = [test_unlock_jump_coins_and_fps, test_the_code_is_its_most_recent_taps, test_a_wrong_password_changes_nothing,
         test_each_bad_level_jump_is_refused_with_its_reason,
         test_the_wipe_deletes_the_store_and_writes_the_whole_save_back]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as work:
        for test in TESTS:
            print("---", test.__name__)
            try:
                test(sys.argv[1], work)
            except AssertionError as error:
                FAILED.append(str(error))
                print("FAILED:", error)
    print("all passed" if not FAILED else f"{len(FAILED)} failures")
    return 1 if FAILED else 0


if __name__ == "__main__":
    sys.exit(main())
