#!/usr/bin/env python3
"""Random scripts for `planner-cli full`: fields, buttons, budgets, starter lines and breaks in
any order. Every run must end within its time limit with exit status 0, 1 or 2 and no sanitizer
report. Not run by ctest; run it by hand against a (sanitizer) build:

    scripts/fuzz_full.py build-asan/cli/planner-cli [RUNS] [SEED]
"""
import random
import subprocess
import sys

NUMBERS = ["0", "-1", "1", "2", "3", "4", "5", "6", "7", "8", "12", "14", "21", "24", "40", "100",
           "2147483647", "-2147483648", "99999999999", "abc", "", " 7", "1e3"]
SMALL = ["1", "2", "3", "5", "6", "7", "10", "13", "24", "30", "33", "40"]
BREAKS = ["", " ", "10", "0", "-1", "5,a", "3,3", "9,2", "100", "1,2,3,4,5", "2147483647",
          "-2147483648", '"4 5"', ",", "1,,2", "80", "79"]
STARTERS = ["x", "xx", "x12,13", "x1", "x,12", "X12", "x12 13 14 15", "x!!", "x00", "xzz,ZZ",
            "x12,,13", 'x"12 13"', "x" + "12," * 50]


def arg(rng):
    kind = rng.random()
    if kind < 0.22:
        return "Teams=" + rng.choice(SMALL if rng.random() < 0.7 else NUMBERS)
    if kind < 0.34:
        return "GamesPerTeam=" + rng.choice(SMALL if rng.random() < 0.7 else NUMBERS)
    if kind < 0.40:
        return "TotalGamesEdit=" + rng.choice(SMALL + NUMBERS)
    if kind < 0.48:
        return "BreakAfter=" + rng.choice(BREAKS)
    if kind < 0.54:
        return "GridMemo+=" + rng.choice(STARTERS)
    if kind < 0.57:
        return "FontSize=" + rng.choice(NUMBERS)
    if kind < 0.60:
        return rng.choice(["Randomize", "TotalGamesDblClick", "Seed=" + str(rng.randrange(2**32))])
    if kind < 0.75:
        return "Setup"
    if kind < 0.80:
        return "Stop"
    button = rng.choice(["GoTeam", "GoGame"])
    return button + ":" + rng.choice(["1", "2", "50", "300", "1s"])


def main():
    cli = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    bad = 0
    for run in range(runs):
        args = [arg(rng) for _ in range(rng.randrange(1, 12))]
        try:
            done = subprocess.run(["timeout", "10", cli, "full", *args], capture_output=True, text=True,
                                  errors="replace")
            status, err = done.returncode, done.stderr
        except Exception as error:  # noqa: BLE001
            status, err = -1, str(error)
        sanitizer = any(word in err for word in ("Sanitizer", "runtime error:"))
        if status not in (0, 1, 2) or sanitizer:
            bad += 1
            print(f"run {run}: exit status {status}: planner-cli full " +
                  " ".join(repr(a) for a in args))
            print("  " + err[:1500].replace("\n", "\n  "))
    print(f"{runs} runs, {bad} bad")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
