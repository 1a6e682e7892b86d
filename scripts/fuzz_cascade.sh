#!/usr/bin/env bash
# Random scripts of LadderPlanner's fields, memos and buttons through planner-cli. Every run must
# end within the time limit with exit status 0, 1 or 2, and print nothing on stderr but the
# CLI's own messages: no crash, hang or sanitizer report. Failing scripts are printed, ready to
# run again.
#   scripts/fuzz_cascade.sh PLANNER_CLI [RUNS] [SEED]
set -u
cli=${1:?usage: fuzz_cascade.sh PLANNER_CLI [RUNS] [SEED]}
runs=${2:-300}
RANDOM=${3:-1}
limit=${FUZZ_TIME_LIMIT:-10}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Difficulty memos: numbers, too few or too many, text, equal ends, far apart, empty, blank lines.
printf '' > "$scratch/empty"
printf '1\n2\n3\n' > "$scratch/three"
printf '1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n' > "$scratch/many"
printf '5\nabc\n' > "$scratch/text"
printf '2\n7\n2\n' > "$scratch/equal"
printf '0\n1e308\n-1e308\n1\n' > "$scratch/huge"
printf '1e-320\n0\n' > "$scratch/tiny"
printf '\n\n\n' > "$scratch/blank"
printf '%s\n' -3 nan inf 1,5 '1 : 2.00' > "$scratch/odd"
memos=(empty three many text equal huge tiny blank odd)

numbers=(0 -1 -2147483648 1 2 3 4 5 6 7 9 12 20 21 40 100 1000 100000 2147483647 99999999999 abc "" " 7" 3.5)
pick() { local -n list=$1; printf '%s' "${list[RANDOM % ${#list[@]}]}"; }

# A few hundred trials, or a second or two.
budget() { if ((RANDOM % 3 == 0)); then printf '%ds' $((1 + RANDOM % 2)); else printf '%d' $((1 + RANDOM % 300)); fi; }

arg() {
  case $((RANDOM % 14)) in
    0|1) printf 'Teams=%s' "$(pick numbers)" ;;
    2|3) printf 'GamesPerTeam=%s' "$(pick numbers)" ;;
    4) printf 'Symmetric=%d' $((RANDOM % 2)) ;;
    5) printf 'DifficultyType=%d' $((RANDOM % 2)) ;;
    6) printf 'DifficultiesMemo=@%s' "$scratch/$(pick memos)" ;;
    7|8) printf 'Setup' ;;
    9) printf 'GoTeam:%s' "$(budget)" ;;
    10) printf 'GoGame:%s' "$(budget)" ;;
    11) printf 'Stop' ;;
    12) printf 'Randomize' ;;
    13) printf 'Seed=%s' "$(pick numbers)" ;;
  esac
}

failed=0
for ((run = 1; run <= runs; run++)); do
  args=()
  for ((i = 0; i < 2 + RANDOM % 10; i++)); do args+=("$(arg)"); done
  timeout "$limit" "$cli" cascade "${args[@]}" > /dev/null 2> "$scratch/err" < /dev/null
  status=$?
  if [ "$status" -gt 2 ] || grep -Evq '^(error: |note: |planner-cli: |usage: |       planner-cli )' "$scratch/err"; then
    failed=$((failed + 1))
    echo "FAILED (exit status $status): $cli cascade $(printf "'%s' " "${args[@]}")"
    head -c 1500 "$scratch/err"
  fi
done
echo "$runs runs, $failed failed"
[ "$failed" = 0 ]
