#!/usr/bin/env bash
# Runs planner-cli on every case in a folder and compares what it prints with the golden files.
#   CASE.args    the arguments, one per line (files named with @ are read from the case folder)
#   CASE.out     the expected stdout, "Timestamp: " lines masked
#   CASE.err     the expected stderr (compared when present)
#   CASE.status  the expected exit status (0 when absent)
# With UPDATE_GOLDEN=1 the golden files are written from what the program prints.
set -u
cli=${PLANNER_CLI:?PLANNER_CLI names the planner-cli to test}
cases=${1:?usage: run_golden.sh CASES_DIR}
cd "$cases" || exit 2

mask() { sed -E 's/^Timestamp: .*/Timestamp: <masked>/'; }

passed=0
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for argsfile in *.args; do
  name=${argsfile%.args}
  mapfile -t args < "$argsfile"
  "$cli" "${args[@]}" > "$scratch/out" 2> "$scratch/err" < /dev/null
  status=$?
  mask < "$scratch/out" > "$scratch/out.masked"
  if [ "${UPDATE_GOLDEN:-0}" = 1 ]; then
    cp "$scratch/out.masked" "$name.out"
    if [ -s "$scratch/err" ]; then cp "$scratch/err" "$name.err"; else rm -f "$name.err"; fi
    if [ "$status" != 0 ]; then echo "$status" > "$name.status"; else rm -f "$name.status"; fi
  fi
  expected_status=0
  [ -f "$name.status" ] && expected_status=$(cat "$name.status")
  ok=1
  if ! diff -u "$name.out" "$scratch/out.masked" > "$scratch/diff"; then ok=0; fi
  if [ -f "$name.err" ] && ! diff -u "$name.err" "$scratch/err" >> "$scratch/diff"; then ok=0; fi
  if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status" >> "$scratch/diff"
    ok=0
  fi
  if [ $ok = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    head -n 60 "$scratch/diff"
  fi
done

# A fixed seed repeats its run exactly: two runs in a row print the same text.
repeats() {
  "$cli" "$@" | mask > "$scratch/first"
  "$cli" "$@" | mask > "$scratch/second"
  if cmp -s "$scratch/first" "$scratch/second" && [ -s "$scratch/first" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: two runs of '$*' differ"
  fi
}
repeats partial Setup Go:5000
repeats full Setup GoTeam:5000
repeats ring Setup GoTeam:5000

# The team rows of a report that Go printed, pasted back through Read, read into the same grid,
# which scores the same.
roundtrip() {
  local teams=$1 per_team=$2 per_game=$3 out back grid score
  out=$("$cli" partial Teams="$teams" GamesPerTeam="$per_team" TeamsPerGame="$per_game" Setup Go:3000)
  grid=$(printf '%s\n' "$out" | grep -B1 '^Games' | tail -n 2 | head -n 1)
  score=$(printf '%s\n' "$out" | grep '^Score:' | tail -n 1 | cut -d' ' -f2)
  printf '%s\n' "$out" | awk -v teams="$teams" '/^Games/ { header = NR } { line[NR] = $0 }
    END { for (i = header + 1; i <= header + teams; i++) print line[i] }' > "$scratch/rows"
  back=$("$cli" partial Teams="$teams" GamesPerTeam="$per_team" TeamsPerGame="$per_game" \
    InputMemo=@"$scratch/rows" Read)
  if [ -n "$score" ] && [ "$(printf '%s\n' "$back" | sed -n 2p)" = "$grid" ] &&
     [ "$(printf '%s\n' "$back" | grep '^Score:' | cut -d' ' -f2)" = "$score" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: a report's team rows ($teams teams, $per_game per game) do not read back into its grid"
  fi
}
roundtrip 31 9 3
roundtrip 9 4 4
roundtrip 12 3 6
roundtrip 60 2 30

# A fixed seed repeats CirclePlanner's Go team too: two runs in a row print the same text.
"$cli" ring Setup GoTeam:5000 | mask > "$scratch/first"
"$cli" ring Setup GoTeam:5000 | mask > "$scratch/second"
if cmp -s "$scratch/first" "$scratch/second" && [ -s "$scratch/first" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAILED: two runs of 'ring Setup GoTeam:5000' differ"
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
