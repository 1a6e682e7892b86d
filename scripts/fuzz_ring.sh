#!/usr/bin/env bash
# Random scripts for planner-cli ring: sizes (0, negatives, the largest integers, text), the
# buttons, budgets, starter lines and changes between Setup and Go, in random order. Every run
# must end within its time limit with exit status 0, 1 or 2, and without a sanitizer report.
# Not run by ctest: run it by hand, best on the sanitizer build.
#   PLANNER_CLI=build-asan/cli/planner-cli scripts/fuzz_ring.sh [RUNS] [SEED]
set -u
cli=${PLANNER_CLI:?PLANNER_CLI names the planner-cli to test}
runs=${1:-300}
RANDOM=${2:-1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

values=(0 -1 1 2 3 4 5 6 7 9 10 12 20 24 40 41 48 50 56 99 100 101 -2147483648 2147483647
        2147483648 99999999999 abc "" " 7" 1e3 -0 +5)
small=(1 2 3 4 5 6 7 8 10 13 20 24 28 40 48 56 64 100 130)
starters=(x x1 x12 x12,13 x!1 xzz x,12 "x12,,13" x1234 X12 "x 12" xAZ x99 "x-1")

pick() { local -n list=$1; echo "${list[RANDOM % ${#list[@]}]}"; }
field() {
  case $((RANDOM % 6)) in
    0) echo Teams ;; 1) echo GamesPerTeam ;; 2) echo Rings ;; 3) echo TotalGamesEdit ;;
    4) echo BackToBackPenalty ;; 5) echo FontSize ;;
  esac
}
arg() {
  case $((RANDOM % 16)) in
    0|1|2) echo "$(field)=$(pick values)" ;;
    3|4|5) echo "$(field)=$(pick small)" ;;
    6|7) echo Setup ;;
    8) echo "GoTeam:$((RANDOM % 300 + 1))" ;;
    9) echo "GoGame:$((RANDOM % 300 + 1))" ;;
    10) echo Stop ;;
    11) echo TidyUp ;;
    12) echo "GridMemo+=$(pick starters)" ;;
    13) echo TotalGamesDblClick ;;
    14) echo Randomize ;;
    15) echo "Seed=$((RANDOM * RANDOM))" ;;
  esac
}

bad=0
for ((run = 1; run <= runs; run++)); do
  args=()
  for ((k = RANDOM % 12 + 1; k > 0; k--)); do args+=("$(arg)"); done
  timeout 10 "$cli" ring "${args[@]}" > /dev/null 2> "$scratch/err" < /dev/null
  status=$?
  if [ $status -gt 2 ] || grep -q "Sanitizer\|runtime error\|LeakSanitizer" "$scratch/err"; then
    bad=$((bad + 1))
    echo "run $run: exit status $status: ring $(printf '%q ' "${args[@]}")"
    grep -m 3 "ERROR\|runtime error\|SUMMARY" "$scratch/err"
  fi
done
echo "$((runs - bad)) passed, $bad failed"
[ $bad = 0 ]
