#!/usr/bin/env bash
# Builds the program and starts it on a demo program folder (./demo), made on
# first run with its settings files, SQLite database and a little data.
# Arguments are the command line of the program (default: the main menu).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNOZT_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target tarnozt tarnozt-demo
"$build/tarnozt-demo" "$root/demo"
export TARNOZT_DIR="$root/demo"
# No argument: the office main menu.
if [ $# -eq 0 ]; then
  set -- /GEST
fi
exec "$build/tarnozt" "$@"
