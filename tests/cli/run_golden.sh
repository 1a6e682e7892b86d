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
"$cli" partial Setup Go:5000 | mask > "$scratch/first"
"$cli" partial Setup Go:5000 | mask > "$scratch/second"
if cmp -s "$scratch/first" "$scratch/second" && [ -s "$scratch/first" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "FAILED: two runs of 'partial Setup Go:5000' differ"
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
