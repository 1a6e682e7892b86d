#!/usr/bin/env python3
"""Hostile scripts for planner-cli flat: random sequences of EvenPlanner's fields (odd values
among them), buttons and budgets. Every run must end within CPU_LIMIT seconds of processor time
(10 unless given; a sanitizer build needs more for the largest grids it can hold) with exit
status 0, 1 or 2, and print no sanitizer report. The wall-clock limit is wider, for a machine
shared with others.

    scripts/fuzz_flat.py PLANNER_CLI [RUNS] [SEED] [CPU_LIMIT]
"""
import random
import resource
import subprocess
import sys

FIELDS = ["Teams", "GamesPerTeam", "TeamsPerGame", "BackToBackPenalty"]
ODD = ["0", "-1", "-2147483648", "2147483647", "2147483648", "99999999999999", "abc", "", " 7",
       "1e3", "0x10", "+5", "3.5"]


def value(rng):
    r = rng.random()
    if r < 0.55:
        return str(rng.randint(1, 12))
    if r < 0.75:
        return str(rng.randint(13, 300))
    if r < 0.85:
        return str(rng.choice([100000, 50000000, 1 << 30]))
    return rng.choice(ODD)


def script(rng):
    args = []
    for _ in range(rng.randint(1, 10)):
        r = rng.random()
        if r < 0.45:
            args.append(f"{rng.choice(FIELDS)}={value(rng)}")
        elif r < 0.75:
            args.append(f"Go:{rng.choice([1, 2, 3, 10, 100, 2000])}" if rng.random() < 0.9 else "Go:1s")
        elif r < 0.88:
            args.append("Show")
        elif r < 0.95:
            args.append("Stop")
        else:
            args.append(f"Seed={rng.choice(['0', '1', '4294967295', '-1', '77'])}")
    return args


def main():
    cli = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    cpu_limit = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    failures = 0
    for i in range(runs):
        args = script(rng)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        try:
            done = subprocess.run([cli, "flat", *args], capture_output=True, timeout=120,
                                  stdin=subprocess.DEVNULL)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu = (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)
            err = done.stderr.decode(errors="replace")
            bad = (done.returncode not in (0, 1, 2) or cpu > cpu_limit or "Sanitizer" in err or
                   "runtime error" in err)
            why = f"exit status {done.returncode}, {cpu:.1f} s of processor time"
        except subprocess.TimeoutExpired:
            bad, why, err = True, "timed out", ""
        if bad:
            failures += 1
            print(f"FAILED ({why}): flat {' '.join(args)}\n{err[:1500]}")
    print(f"{runs - failures} of {runs} runs ended cleanly")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
