#!/usr/bin/env bash
# Two runs of the same EvenPlanner search print the same text, timestamps aside.
set -u
cli=${1:?usage: cli_repeats.sh PLANNER_CLI}
mask() { sed -E 's/^Timestamp: .*/Timestamp: <masked>/'; }
first=$("$cli" flat Go:5000 | mask)
second=$("$cli" flat Go:5000 | mask)
if [ -z "$first" ] || [ "$first" != "$second" ]; then
  echo "FAILED: two runs of 'flat Go:5000' differ"
  exit 1
fi
[ "$(printf '%s\n' "$first" | grep -c '^Score: ')" -gt 1 ] || { echo "FAILED: the run improved nothing"; exit 1; }
echo "passed"
