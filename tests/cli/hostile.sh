#!/usr/bin/env bash
# Sizes, files and budgets chosen to hurt: each ends at once (or at its budget) with a clear
# message and a clean exit status, never a crash, a hang or a runaway allocation. Runs in the
# sanitizer build as well, where undefined behaviour or a leak fails the case.
#   case_ STATUS PATTERN ARG...   planner-cli ARG... exits with STATUS, its stderr matches PATTERN
#                                 (is empty for ""), no line of it is longer than 400 bytes, and
#                                 no byte of it but the line ends is a control character
set -u
cli=${PLANNER_CLI:?PLANNER_CLI names the planner-cli to test}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0

check() {
  local status=$1 pattern=$2 actual
  shift 2
  timeout 120 "$@" > "$scratch/out" 2> "$scratch/err" < /dev/null
  actual=$?
  if [ "$actual" = "$status" ] &&
     { if [ -z "$pattern" ]; then [ ! -s "$scratch/err" ]; else grep -Eq -- "$pattern" "$scratch/err"; fi; } &&
     [ "$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$scratch/err")" -le 400 ] &&
     [ "$(tr -d '\n' < "$scratch/err" | LC_ALL=C tr -d '\040-\176\200-\377' | wc -c)" = 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $(printf '%s ' "$@" | cut -c 1-300) (exit status $actual, expected $status; stderr should match '$pattern')"
    head -c 600 "$scratch/err"
  fi
}
case_() { check "$1" "$2" "$cli" "${@:3}"; }

long_item=x$(head -c 100000 /dev/zero | tr '\0' '1')
mkdir "$scratch/dir"
printf 'RB\n' > "$scratch/unreadable" && chmod 000 "$scratch/unreadable"

# Budgets: one the clock cannot count is refused before anything runs; the longest it can count
# runs (here to a score of 0); a time budget holds when every trial is slow.
case_ 2 "malformed budget '9223372037s'.*at most 9223372036 seconds" partial Setup Go:9223372037s
case_ 2 "malformed budget" partial Setup Go:99999999999999999999
case_ 0 "" partial Teams=3 GamesPerTeam=3 ScoreFrom=4 edtPerfectColour=0 Setup Go:9223372036s
case_ 0 "" partial Teams=3 GamesPerTeam=300000 Setup Shuffle=3 ShuffleSpin=2 Go:1s

# Files named with @ are read before anything runs: each refusal names the file and the reason.
case_ 2 "cannot read '/dev/zero': it is larger than 64 MB" partial Setup InputMemo=@/dev/zero Read
case_ 2 "cannot read '$scratch/dir': it is a directory" partial Setup InputMemo=@"$scratch/dir" Read
case_ 2 "cannot read '$scratch/none': no such file" partial Setup Clipboard=@"$scratch/none" ClearPasteRead
if [ "$(id -u)" != 0 ]; then  # root reads any file
  case_ 2 "cannot read '$scratch/unreadable': permission denied" partial InputMemo=@"$scratch/unreadable"
fi

# Sizes no machine holds are refused at once; the rest of the script still runs (exit status 1).
case_ 1 "^error: Out of memory$" partial Teams=2000000 Setup Teams=7 GamesPerTeam=3 Setup
case_ 1 "^error: Out of memory$" partial Teams=2147483647 GamesPerTeam=1 TeamsPerGame=999 Cascade
if [ "${PLANNERS_SANITIZE:-0}" != 1 ]; then  # the sanitizers reserve more address space than any limit
  check 1 "^error: Out of memory$" bash -c "ulimit -v 4194304; exec \"\$0\" partial Teams=30000 Setup" "$cli"
  # A report of fifteen thousand rows of thirty thousand marks counts against the memory too.
  check 1 "^error: Out of memory$" bash -c "ulimit -v 4194304; exec \"\$0\" full Teams=15000 GamesPerTeam=3 Setup" "$cli"
  # A chart within the file limit whose lines the memory cannot hold: refused, not aborted.
  head -c 60000000 /dev/zero | tr '\0' '\n' > "$scratch/lines"
  check 1 "^error: Out of memory$" bash -c "ulimit -v 1048576; exec \"\$0\" partial InputMemo=@$scratch/lines" "$cli"
fi

# An item quoted in a message is shortened; ordinary ones are quoted whole.
case_ 1 "^error: 'x1{60}\.\.\.' is not a valid integer value$" partial SessionLengths="$long_item" Setup
case_ 1 "^error: 'x' is not a valid integer value$" partial SessionLengths=x Setup
case_ 2 "unknown control 'x1{60}\.\.\.'" partial "$long_item"=1

# Text from a file or the command line is quoted whole, never cut at a NUL byte, with escape
# sequences, bells and other control characters shown escaped instead of reaching the terminal.
targets() { printf "$1" > "$scratch/targets"; echo "DifficultiesMemo=@$scratch/targets"; }
cascade_targets=(cascade Teams=5 GamesPerTeam=1 DifficultyType=1)
case_ 1 "^error: 'ab\\\\x00cd' is not a valid floating point value$" "${cascade_targets[@]}" "$(targets '1\nab\0cd\n')" Setup
case_ 1 "^error: '\\\\x1b\\[31mred\\\\x07' is not a valid floating point value$" "${cascade_targets[@]}" "$(targets '1\n\033[31mred\a\n')" Setup
case_ 1 "^error: '1{61}\.\.\.' is not a valid floating point value$" "${cascade_targets[@]}" "$(targets "1\n${long_item:1}x\n")" Setup
case_ 2 "Seed takes a whole number: '\\\\x1b\\]0;title\\\\x07'$" partial Seed=$'\e]0;title\a' Setup
case_ 2 "unknown control '\\\\x1b\\[2J\\\\x9b'" partial $'\e[2J\x9b'=1
case_ 2 "unknown planner '\\\\x07'" $'\a'

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
