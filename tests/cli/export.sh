#!/usr/bin/env bash
# planner-cli's exports for every planner, read back by parsers that are not ours (Python's csv
# module, python3-icalendar): one row and one event per game, a team's file with only its games,
# stdout the same as without the exports, and the errors (no grid, no such team, a file that
# cannot be written) with their exit status, leaving any earlier file as it was.
set -u
cli=$(realpath "${PLANNER_CLI:?PLANNER_CLI names the planner-cli to test}")
python=${PYTHON3:-python3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 2
passed=0
failed=0
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
pass() { passed=$((passed + 1)); }
export SOURCE_DATE_EPOCH=1800000000 PLANNER_CLI_TIMESTAMP="2026-12-17 09:00:00"

# Team names with a comma, quotes and surrounding spaces; team 3 keeps its number.
printf 'Lions, "the" cats\nTigers\n\n  Bears  \n' > names.txt

# What the parsers read: rows of games.csv, events of a calendar, and checks of what they hold.
"$python" - > /dev/null 2>&1 <<'PY' || { echo "FAILED: $python cannot import icalendar (python3-icalendar)"; exit 1; }
import icalendar
PY
cat > count.py <<'PY'
import csv, sys, icalendar
kind, path = sys.argv[1], sys.argv[2]
if kind == "csv":
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
    width = {len(row) for row in rows}
    assert len(width) == 1, "rows of different lengths"
    print(len(rows) - 1)
else:
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = calendar.walk("VEVENT")
    for event in events:
        assert event.decoded("DTSTART").tzinfo is None, "not floating"
        assert event.decoded("DTEND") > event.decoded("DTSTART")
    print(len(events))
PY
# The games of the team column's first name in a team CSV, and a cell of games.csv.
cell() { "$python" -c "import csv,sys; print(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))[int(sys.argv[2])][int(sys.argv[3])])" "$@"; }

#       planner  its search and sizes
runs=(
  "partial Seed=1 Teams=8 GamesPerTeam=3 TeamsPerGame=3 SessionLengths=3,3;2 Setup Go:300"
  "full    Seed=1 Teams=7 GamesPerTeam=3 BreakAfter=3 Setup GoTeam:300"
  "ring    Seed=1 Teams=12 GamesPerTeam=3 Rings=2 Setup GoTeam:300"
  "cascade Seed=1 Teams=7 GamesPerTeam=3 Setup GoTeam:300"
  "flat    Seed=1 Teams=10 GamesPerTeam=3 TeamsPerGame=4 Go:300"
)
for run in "${runs[@]}"; do
  read -r -a args <<< "$run"
  planner=${args[0]}
  "$cli" "${args[@]}" TeamNames=@names.txt EventDate=2026-12-17 > plain.out 2>&1
  "$cli" "${args[@]}" TeamNames=@names.txt EventDate=2026-12-17 Export:games.csv Export:event.ics \
    ExportTeam:1:team.csv ExportTeam:1:team.ics > export.out 2> export.err
  status=$?
  [ "$status" = 0 ] && [ ! -s export.err ] || { fail "$planner: exit status $status: $(head -c 300 export.err)"; continue; }
  cmp -s plain.out export.out && pass || fail "$planner: exporting changed stdout"
  games=$("$python" count.py csv games.csv) || { fail "$planner: games.csv does not read back"; continue; }
  events=$("$python" count.py ics event.ics) || { fail "$planner: event.ics does not read back"; continue; }
  [ "$games" -gt 0 ] && [ "$games" = "$events" ] && pass || fail "$planner: $games games in the CSV, $events events"
  teamGames=$("$python" count.py csv team.csv) && teamEvents=$("$python" count.py ics team.ics) &&
    [ "$teamGames" -gt 0 ] && [ "$teamGames" = "$teamEvents" ] && [ "$teamGames" -lt "$games" ] && pass ||
    fail "$planner: team 1 has $teamGames rows and $teamEvents events of $games games"
  [ "$(cell team.csv 1 0)" = 'Lions, "the" cats' ] && pass || fail "$planner: team 1's name reads back as '$(cell team.csv 1 0)'"
  [ "$(cell games.csv 0 1)" = Date ] && [ "$(cell games.csv 1 1)" = 2026-12-17 ] && [ "$(cell games.csv 1 2)" = 09:00 ] &&
    pass || fail "$planner: the first game is not on 2026-12-17 at 09:00"
  grep -q "^UID:[A-Za-z]*Planner-20261217-game-1"$'\r'"$" event.ics && pass || fail "$planner: no stable UID for game 1"
done

# check STATUS PATTERN ARG...: planner-cli ARG... exits with STATUS and its stderr matches
# PATTERN; run_check runs any command so.
run_check() {
  local status=$1 pattern=$2 actual
  shift 2
  "$@" > out 2> err < /dev/null
  actual=$?
  if [ "$actual" = "$status" ] && if [ -z "$pattern" ]; then [ ! -s err ]; else grep -Eq -- "$pattern" err; fi; then pass; else
    fail "$* (exit status $actual, expected $status; stderr should match '$pattern'): $(head -c 300 err)"
  fi
}
check() { run_check "$1" "$2" "$cli" "${@:3}"; }
# The format from the extension, checked before anything runs.
check 2 "Export writes .csv, .ics or .json files, not 'games.txt'" flat Go:10 Export:games.txt
check 2 "ExportTeam writes .csv or .ics files, not 'team.json'" flat Go:10 ExportTeam:1:team.json
check 2 "ExportTeam takes N:FILE, N a team number from 1" flat Go:10 ExportTeam:0:team.csv
check 2 "ExportTeam takes N:FILE" flat Go:10 ExportTeam:x.csv
check 2 "Export takes a file name" flat Go:10 Export:
# A file name may hold '=' and upper-case extensions count.
check 0 "" flat Go:10 Export:a=b.CSV
[ -s a=b.CSV ] && pass || fail "Export:a=b.CSV wrote nothing"
# Errors at run time: exit 1, the rest of the arguments still run.
check 1 "^error: There is no schedule to export yet: make a grid first\.$" full Export:none.csv
[ ! -e none.csv ] && pass || fail "an export without a grid wrote a file"
check 1 "^error: There is no player 13: the schedule has players 1 to 12\.$" ring Teams=12 Setup ExportTeam:13:p.ics
# Export to .json writes the plan, as Save does.
check 0 "" partial Seed=4 Setup Export:plan.json Save:saved.json
cmp -s plan.json saved.json && pass || fail "Export:plan.json differs from Save:saved.json"

# A file that cannot be written: an error, and the earlier file stays as it was.
printf 'earlier\r\n' > earlier.csv
check 1 "^error: Cannot write '$scratch/missing/games.csv': No such file or directory$" flat Go:10 Export:"$scratch/missing/games.csv"
# A file size limit of 0 makes the write fail after the temporary file was made (as root too);
# stderr goes through a pipe, which the limit does not hold.
run_check 1 "^error: Cannot write 'earlier.csv': File too large$" \
  bash -c 'set -o pipefail; trap "" XFSZ; (ulimit -f 0; exec "$0" "$@") 2>&1 > /dev/null | cat >&2' \
  "$cli" flat Go:10 Export:earlier.csv
[ "$(cat earlier.csv)" = $'earlier\r' ] && [ -z "$(ls | grep tmp-)" ] && pass ||
  fail "a failed export changed the earlier file or left its temporary file"
if [ "$(id -u)" != 0 ]; then
  mkdir locked && printf 'earlier\r\n' > locked/games.ics && chmod 555 locked
  check 1 "^error: Cannot write 'locked/games.ics': Permission denied$" flat Go:10 Export:locked/games.ics
  [ "$(cat locked/games.ics)" = $'earlier\r' ] && pass || fail "a refused export changed the earlier file"
  chmod 755 locked
fi

echo "export: $passed passed, $failed failed"
[ "$failed" = 0 ]
