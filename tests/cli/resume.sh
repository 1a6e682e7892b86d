#!/usr/bin/env bash
# Resuming is exact: for every case below, `planner-cli P A Save:plan B` and
# `planner-cli P Open=@plan B` print the same for B, on stdout and on stderr, byte for byte (the
# timestamps are fixed). What the saving run prints for B is what it prints beyond a run of A
# alone. A case is `planner | prefix A | search B`; WORK stands for a scratch folder that holds
# targets.txt (one number a line).
set -u
cli=${PLANNER_CLI:?PLANNER_CLI names the planner-cli to test}
export PLANNER_CLI_TIMESTAMP="2026-03-14 09:26:53"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '1\n2\n4\n8\n' > "$work/targets.txt"

# The part of file $2 beyond the bytes of file $1, when $1 is its beginning; else fails.
beyond() {
  local size
  size=$(stat -c %s "$1")
  cmp -s -n "$size" "$1" "$2" || return 1
  tail -c +"$((size + 1))" "$2"
}

passed=0
failed=0
while IFS='|' read -r planner prefix search; do
  planner=${planner// /}
  [[ -z "$planner" || "$planner" == \#* ]] && continue
  read -ra A <<< "${prefix//WORK/$work}"
  read -ra B <<< "${search//WORK/$work}"
  name="$planner |$prefix|$search"
  rm -f "$work/plan.json"
  "$cli" "$planner" "${A[@]}" > "$work/a.out" 2> "$work/a.err" < /dev/null
  "$cli" "$planner" "${A[@]}" "Save:$work/plan.json" "${B[@]}" > "$work/ab.out" 2> "$work/ab.err" < /dev/null
  "$cli" "$planner" "Open=@$work/plan.json" "${B[@]}" > "$work/b.out" 2> "$work/b.err" < /dev/null
  ok=1
  if ! beyond "$work/a.out" "$work/ab.out" > "$work/expected.out" ||
     ! beyond "$work/a.err" "$work/ab.err" > "$work/expected.err"; then
    echo "FAIL $name: the saving run does not begin with what A prints alone"
    ok=0
  elif ! diff -u "$work/expected.out" "$work/b.out" > "$work/diff" ||
       ! diff -u "$work/expected.err" "$work/b.err" >> "$work/diff"; then
    echo "FAIL $name: B prints otherwise after Open"
    head -40 "$work/diff"
    ok=0
  elif [ ! -s "$work/expected.out" ] && [ ! -s "$work/expected.err" ]; then
    echo "FAIL $name: B printed nothing, so the case shows nothing"
    ok=0
  fi
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done <<'CASES'
# Go, Go again and Tidy; settings changed after Setup; the cascade start; restricted shuffles.
partial | Setup                                                        | Go:3000
partial | Seed=7 Setup Go:2000                                         | Go:2000 Tidy
partial | Teams=12 GamesPerTeam=4 SessionLengths=4,4;4 Setup Go:500 SessionLengths=6;6 edtBackToBack=40 | Tidy Go:800
partial | Teams=12 GamesPerTeam=4 Setup Teams=14 TeamsPerGame=4         | Go:300
partial | Teams=9 GamesPerTeam=3 Cascade Go:300                        | RadioWhat=0 Go:300 Tidy
partial | Symmetric=1 Shuffle=3 ShuffleSpin=5 Setup TotalGamesDblClick TotalGamesEdit=95 | Go:1000 Setup Go:200
partial | edtDifficulty2=3 Teams=10 Cascade Go:200                     | Go:500
# Both searches; a typed starter line; the break list as Setup split it; Teams raised since Setup.
full    | Setup                                                        | GoTeam:2000 GoGame:500
full    | Teams=7 GamesPerTeam=4 GridMemo+=x12,13                      | Setup GoTeam:1000
full    | BreakAfter=20,40 Setup BreakAfter=10 GoGame:300               | GoTeam:1000
full    | Setup Teams=30                                               | GoTeam:10
# Both searches and Tidy Up; the penalty changed between searches; a typed starter line.
ring    | Setup                                                        | GoTeam:2000 TidyUp
ring    | Teams=41 GamesPerTeam=6 Rings=5 Setup GoGame:500 BackToBackPenalty=-5 | GoTeam:1000 TidyUp
ring    | GridMemo+=x12,13                                             | Setup GoTeam:500
# The best score carries from one search to the next; manual targets; Symmetric switched off.
cascade | Setup GoTeam:2000                                            | GoTeam:2000
cascade | Teams=7 GamesPerTeam=3 Setup GoGame:500                       | GoTeam:500 GoGame:300
cascade | Teams=8 DifficultyType=1 DifficultiesMemo=@WORK/targets.txt Setup GoTeam:300 | GoTeam:300
cascade | Setup Symmetric=0 GoTeam:300 Teams=19                        | GoTeam:300 Stop
# Show plays after a run; sizes changed since Go; Go from an empty prefix.
flat    | Go:2000                                                      | Show
flat    | Teams=10 GamesPerTeam=3 TeamsPerGame=4 Go:3000               | Show Go:500 Show
flat    | Go:1000 Teams=40                                             | Show
flat    |                                                              | Go:500 Show
CASES

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
