#!/usr/bin/env bash
# Two runs of the same search from a fresh program print the same text, timestamps aside, and
# the search reports something.
set -u
cli=${1:?usage: cli_repeats.sh PLANNER_CLI}
mask() { sed -E 's/^Timestamp: .*/Timestamp: <masked>/'; }
for search in GoTeam:5000 GoGame:5000; do
  first=$("$cli" cascade Setup "$search" | mask)
  second=$("$cli" cascade Setup "$search" | mask)
  if [ -z "$first" ] || [ "$first" != "$second" ]; then
    echo "FAILED: two runs of 'cascade Setup $search' differ"
    exit 1
  fi
  if ! printf '%s\n' "$first" | grep -q '^Score: '; then
    echo "FAILED: 'cascade Setup $search' reported no improvement"
    exit 1
  fi
done
echo "passed"
