#!/usr/bin/env python3
"""A change made while the save waits for its cool-down is on disk however the game ends: at the end
of --seconds, on SIGTERM and on SIGINT. Level 1 is played from its input file; the coins it picks up
come faster than one write a second, so a save is waiting most of the time from the first gem on.

The end of --seconds is tried at growing game times; the signals arrive through the syscall shim
(tests/crash) right after the K-th line the game prints, for growing K. Each run must leave on disk
exactly the save data of the state dump (written from memory after the last frame), and at least one
run of each kind must have ended with a save waiting (the log says so), or the test proves nothing.

usage: save_at_exit_test.py GAME SHIM REPLAY"""
import json
import os
import signal
import subprocess
import sys
import tempfile

# The whole tree as the game writes it, so that an untouched save compares equal to the dump's.
SAVE = {"Game": {"Level": {"Value": 0}, "Coins": {"Value": 37}, "TutorialShown": {"Value": False}},
        "Settings": {"SoundEnabled": {"Value": True}, "VibrationEnabled": {"Value": True}},
        "TutorialData": {"Passed": {"Value": []}}}
SEED = json.dumps({"Data": json.dumps(SAVE, separators=(",", ":"))})
FLUSHED = "the save waiting for its cool-down is written now: the app is ending"


def run(game, replay, folder, seconds, environment=None):
    os.makedirs(folder)
    with open(os.path.join(folder, "prefs.json"), "w") as prefs:
        prefs.write(SEED)
    dump = os.path.join(folder, "state.json")
    env = dict(os.environ, **(environment or {}))
    result = subprocess.run([game, "--headless", "--seed", "0", "--seconds", str(seconds), "--log-level", "debug",
                             "--data-dir", folder, "--replay", replay, "--dump-state", dump],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120)
    if result.returncode != 0:
        sys.exit(f"the game failed ({result.returncode}):\n{result.stderr[-2000:]}")
    with open(dump) as f:
        state = json.load(f)
    with open(os.path.join(folder, "prefs.json")) as f:
        on_disk = json.loads(json.load(f)["Data"])
    with open(os.path.join(folder, "longstride.log")) as f:
        waited = FLUSHED in f.read()
    return state, on_disk, waited


def check(what, state, on_disk):
    if on_disk != state["saveData"]:
        sys.exit(f"{what}: the save on disk is not the one in memory at exit:\n"
                 f"  disk   {json.dumps(on_disk)}\n  memory {json.dumps(state['saveData'])}")


def main():
    game, shim, replay = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        seconds = 1.0
        while True:
            state, on_disk, waited = run(game, replay, os.path.join(work, f"seconds-{seconds}"), seconds)
            check(f"--seconds {seconds}", state, on_disk)
            if waited:
                break
            seconds += 0.5
            if seconds > 40:
                sys.exit("no run ended by --seconds had a save waiting: the test proves nothing")

        for name, number in (("SIGTERM", signal.SIGTERM), ("SIGINT", signal.SIGINT)):
            line = 1
            while True:
                folder = os.path.join(work, f"{name}-{line}")
                environment = {
                    "LD_PRELOAD": shim,
                    # Any line will do: each run takes the signal one line later.
                    "LONGSTRIDE_SHIM_SIGNAL_ON": "\n",
                    "LONGSTRIDE_SHIM_SIGNAL_AFTER": str(line),
                    "LONGSTRIDE_SHIM_SIGNAL": str(int(number)),
                    "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0",
                }
                state, on_disk, waited = run(game, replay, folder, 60, environment)
                if state["time"] >= 59.9:
                    if line == 1:
                        print(f"skipped: the signal never came, so the syscall shim did not load into the game "
                              f"through LD_PRELOAD; the exit on {name} is not tried")
                        sys.exit(77)
                    sys.exit(f"{name}: no run ended by the signal had a save waiting")
                check(f"{name} after line {line}", state, on_disk)
                if waited:
                    break
                line += 1
    print("ok")


if __name__ == "__main__":
    main()
