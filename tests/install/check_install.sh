#!/usr/bin/env bash
# Installs a build into a fresh folder and checks what a desktop expects there: each program
# executable, each planner's desktop entry valid and naming its program and icon, each icon.
#   check_install.sh BUILD_DIR [PLANNER:PROGRAM:ICON]...   (PLANNER:: for a planner with a
#   window but no desktop entry, which fails)
set -uo pipefail
build=$1
shift
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  echo "FAIL: cmake --install (build every target first)" >&2
  exit 1
fi
rm -f "$prefix.log"

validate=$(command -v desktop-file-validate || true)
[ -n "$validate" ] || echo "note: desktop-file-validate is missing (package desktop-file-utils); entries are checked by hand only"

[ -x "$prefix/bin/planner-cli" ] || fail "bin/planner-cli is not installed"

for entry in "$@"; do
  IFS=: read -r planner program icon <<< "$entry"
  if [ -z "$program" ]; then
    fail "$planner has a window but no desktop entry: call planner_desktop_program in $planner/window/CMakeLists.txt"
    continue
  fi
  [ -x "$prefix/bin/$program" ] || fail "$planner: bin/$program is not installed or not executable"
  desktop="$prefix/share/applications/$icon.desktop"
  if [ ! -f "$desktop" ]; then
    fail "$planner: share/applications/$icon.desktop is missing"
  else
    if [ -n "$validate" ] && ! "$validate" "$desktop"; then
      fail "$planner: desktop-file-validate rejects $icon.desktop"
    fi
    grep -qx "Exec=\"$prefix/bin/$program\"" "$desktop" || fail "$planner: the entry does not start $prefix/bin/$program"
    grep -qx "Icon=$icon" "$desktop" || fail "$planner: the entry does not name the icon $icon"
    grep -q "^Name=." "$desktop" || fail "$planner: the entry has no name"
  fi
  svg="$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
  if [ ! -f "$svg" ]; then
    fail "$planner: icon $icon.svg is missing"
  elif ! grep -q "<svg" "$svg"; then
    fail "$planner: $icon.svg is no SVG image"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "ok: planner-cli and $# planners installed with their desktop entries and icons"
