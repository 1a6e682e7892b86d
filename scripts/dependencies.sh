#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. As root it runs apt-get;
# otherwise it prints the apt-get line to run and fails.
#   scripts/dependencies.sh [--tests]
set -euo pipefail

# libqt6svg6 draws the planners' SVG icons; libical-dev (found through pkg-config) writes the
# iCalendar exports; qt6-base-dev brings Qt's print support for the PDF and the printout;
# nlohmann-json3-dev reads and writes plan files.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6svg6 libical-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev)
if [ "${1:-}" = "--tests" ]; then
  # A real X server for the window's smoke test; desktop-file-validate for the installed
  # desktop entries; python3-icalendar reads the calendar exports back and poppler-utils
  # renders the PDF export (Python's csv module reads the CSV).
  packages+=(xvfb xauth desktop-file-utils python3 python3-icalendar poppler-utils)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" = 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Some packages are missing. Run, as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
