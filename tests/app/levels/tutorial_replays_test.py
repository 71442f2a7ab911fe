#!/usr/bin/env python3
"""The tutorial's hints and the scripted camera played headless from input files made here, checked in
the final state dump: on level 1 the tap prompt shows before the first touch, the hold-and-drag hand
after it, and both go once the player has steered; the save remembers it, so a second run of the game
with the same data folder shows neither, while a player who only tapped sees them again. The hazard
lines of levels 2 and 3 come up where the new hazards begin and go a few seconds later; level 3's
opening glide does not hold back the first touch and ends on the follow camera; the desktop's secondary
mouse button shows level 1's camera tour.

usage: tutorial_replays_test.py GAME
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FRAME = 1.0 / 60.0
TAP_PROMPT = "First Run Hint/Screen/Tap Prompt"
DRAG_HINT = "First Run Hint/Screen/Drag Hint"


def fail(message):
    raise AssertionError(message)


class Game:
    """Runs of the game in one data folder: what one run saves, the next one reads."""

    def __init__(self, game, work, level):
        self.game = game
        self.data = tempfile.mkdtemp(dir=work)
        with open(os.path.join(self.data, "prefs.json"), "w") as prefs:
            json.dump({"Data": json.dumps({"Game": {"Level": {"Value": level - 1}}})}, prefs)

    def run(self, frames, seconds):
        """Plays `frames` (replay frames) for `seconds` of game time; the state dump at the end."""
        replay = os.path.join(self.data, "replay.json")
        with open(replay, "w") as f:
            json.dump({"frames": frames}, f)
        dump = os.path.join(self.data, "state.json")
        done = subprocess.run(
            [self.game, "--headless", "--seed", "0", "--seconds", repr(seconds), "--data-dir", self.data,
             "--replay", replay, "--dump-state", dump],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        if done.returncode != 0:
            fail(f"the run to {seconds} s exited with {done.returncode}:\n" + done.stdout[-3000:])
        with open(dump) as f:
            return State(json.load(f), seconds)


class State:
    def __init__(self, state, seconds):
        self.state = state
        self.seconds = seconds
        self.objects = {o["path"]: o for o in state["objects"]}

    def active(self, path):
        o = self.objects.get(path)
        return o is not None and o["activeInHierarchy"]

    def pos(self, path):
        if path not in self.objects:
            fail(f"at {self.seconds} s there is no object {path!r}")
        return self.objects[path]["position"]

    def tutorial_shown(self):
        return self.state["saveData"]["Game"]["TutorialShown"]["Value"]


def tap(frame, x=270, y=480):
    return [{"frame": frame, "events": [{"type": "PointerDown", "position": [x, y]}]},
            {"frame": frame + 2, "events": [{"type": "PointerUp", "position": [x, y]}]}]


def drag(frame, pixels, step=8, x=270, y=480):
    """A finger down at `frame` that moves `pixels` sideways, `step` a frame, and lifts."""
    frames = [{"frame": frame, "events": [{"type": "PointerDown", "position": [x, y]}]}]
    moved, f = 0, frame
    while abs(moved) < abs(pixels):
        f += 1
        moved += step if pixels > 0 else -step
        frames.append({"frame": f, "events": [{"type": "PointerMove", "position": [x + moved, y]}]})
    frames.append({"frame": f + 1, "events": [{"type": "PointerUp", "position": [x + moved, y]}]})
    return frames


def seconds(frame):
    return frame * FRAME


def test_the_hints_show_until_done_and_stay_away_once_passed(game, work, check):
    first = Game(game, work, 1)
    idle = first.run([], 10)
    check(idle.active(TAP_PROMPT), "no tap prompt before the first touch, ten seconds in")
    check(not idle.active(DRAG_HINT), "the drag hint shows before the run has started")
    check(not idle.tutorial_shown(), "an idle player passed the tutorial")

    # A tap starts the run: the prompt goes and the hand shows hold-and-drag.
    steps = tap(30)
    tapped = first.run(steps, seconds(90))
    check(not tapped.active(TAP_PROMPT), "the tap prompt outlived the first touch")
    check(tapped.active(DRAG_HINT), "no drag hint once the run has started")
    check(tapped.pos("Player")[2] > 0.5, f"the run did not start on the first touch: {tapped.pos('Player')}")
    # A short steer (24 pixels of 540, 48 of the 1080 reference) is not yet enough...
    steps += drag(150, 24)
    short = first.run(steps, seconds(200))
    check(short.active(DRAG_HINT), "a nudge of the finger took the drag hint away")
    check(not short.tutorial_shown(), "a nudge passed the tutorial")
    # ...a real drag is.
    steps += drag(240, -120)
    steered = first.run(steps, seconds(300))
    check(not steered.active(DRAG_HINT), "the drag hint stayed after the player steered")
    check(not steered.active(TAP_PROMPT), "the tap prompt came back")
    check(steered.tutorial_shown(), "steering did not pass the tutorial in the save")
    with open(os.path.join(first.data, "prefs.json")) as f:
        stored = json.loads(json.load(f)["Data"])
    check(stored["Game"]["TutorialShown"]["Value"] is True, f"the save on disk says {stored['Game']}")

    # The next run of the game, with the same data folder: no hint, before or after the first touch.
    again = first.run(tap(30), seconds(20))
    check(not again.active(TAP_PROMPT) and not again.active(DRAG_HINT), "a hint came back before the first touch")
    later = first.run(tap(30), seconds(90))
    check(not later.active(TAP_PROMPT) and not later.active(DRAG_HINT), "a hint came back after the first touch")


def test_a_player_who_only_tapped_sees_the_hints_again(game, work, check):
    player = Game(game, work, 1)
    player.run(tap(30), 3)
    again = player.run([], 1)
    check(again.active(TAP_PROMPT), "the tap prompt did not come back for a player who never steered")
    check(not again.tutorial_shown(), "a tap alone passed the tutorial")


def test_hazard_lines_come_where_the_new_hazards_begin(game, work, check):
    # level, the route's replay beside this script, the hint's volume
    for level, replay, hint in ((2, "level_2_replay.json", "Course/Wall Hint"),
                                (3, "level_3_replay.json", "Course/Pad Hint")):
        with open(os.path.join(HERE, replay)) as f:
            text = "\n".join(line for line in f if not line.lstrip().startswith("//"))
        frames = json.loads(text)["frames"]
        run = Game(game, work, level)
        line = hint + "/Screen/Line"
        before = run.run(frames, 2)
        check(not before.active(line), f"level {level}: the line shows before the runner reaches it")
        z = run.run(frames, 2).pos(hint)[2]
        # The first frame at which the line shows: the runner has just reached the volume.
        shown_at = None
        for t in range(3, 20):
            state = run.run(frames, t)
            if state.active(line):
                shown_at = state
                break
        if shown_at is None:
            check(False, f"level {level}: the line never showed")
            continue
        runner = shown_at.pos("Player")[2]
        check(z - 4.5 < runner < z + 0.5, f"level {level}: the line came with the runner at z {runner}, the volume at {z}")
        gone = run.run(frames, shown_at.seconds + 5)
        check(not gone.active(line), f"level {level}: the line is still up five seconds on")
        check(gone.pos("Player")[2] > runner + 5, f"level {level}: the runner stopped for the line")


def test_level_3_opens_with_a_glide_that_keeps_the_first_touch(game, work, check):
    run = Game(game, work, 3)
    steps = tap(30)
    early = run.run(steps, seconds(20))
    settled = run.run(steps, 3)
    camera, follow = early.pos("Main Camera"), early.pos("Cameras/Follow Camera")
    check(max(abs(a - b) for a, b in zip(camera, follow)) > 1,
          f"no opening shot: the camera is already on the follow camera at {camera}")
    touched = run.run(steps, seconds(60))
    check(touched.pos("Player")[2] > 0.5, f"the touch during the glide did not start the run: {touched.pos('Player')}")
    camera, follow = settled.pos("Main Camera"), settled.pos("Cameras/Follow Camera")
    check(max(abs(a - b) for a, b in zip(camera, follow)) < 1e-3,
          f"after the glide the camera is at {camera}, not on the follow camera at {follow}")


def test_the_secondary_mouse_button_tours_level_1(game, work, check):
    # Pressed at frame 30: the tour waits 0.2 s, films from the tour camera for 2.4 s, then gives the
    # picture back to the follow camera. The button is no touch: the run and the tap prompt wait on.
    press = [{"frame": 30, "events": [{"type": "PointerDown", "button": 1, "position": [270, 480]}]},
             {"frame": 32, "events": [{"type": "PointerUp", "button": 1, "position": [270, 480]}]}]
    run = Game(game, work, 1)
    touring = run.run(press, 2.5)
    check(touring.pos("Main Camera") == touring.pos("Tutorial Tour/Tour Camera"),
          f"the camera films from {touring.pos('Main Camera')}, not the tour camera {touring.pos('Tutorial Tour/Tour Camera')}")
    after = run.run(press, 6)
    check(after.pos("Main Camera") == after.pos("Cameras/Follow Camera"), "the tour did not give the picture back")
    check(after.pos("Player")[2] == 0 and after.active(TAP_PROMPT), "the mouse button started the run")


TESTS = [
    ("level 1: the hints show until done and stay away once passed", test_the_hints_show_until_done_and_stay_away_once_passed),
    ("level 1: a player who only tapped sees the hints again", test_a_player_who_only_tapped_sees_the_hints_again),
    ("levels 2 and 3: the hazard lines", test_hazard_lines_come_where_the_new_hazards_begin),
    ("level 3: the opening glide keeps the first touch", test_level_3_opens_with_a_glide_that_keeps_the_first_touch),
    ("level 1: the secondary mouse button tours", test_the_secondary_mouse_button_tours_level_1),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    failed = set()
    with tempfile.TemporaryDirectory() as work:
        for name, test in TESTS:
            print("---", name)

            def check(condition, message, name=name):
                if not condition:
                    failed.add(name)
                    print("FAILED:", message)
            try:
                test(sys.argv[1], work, check)
            except AssertionError as error:
                failed.add(name)
                print("FAILED:", error)
    print(f"{len(TESTS) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
