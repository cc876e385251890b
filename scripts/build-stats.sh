#!/usr/bin/env bash
# Build figures: a cold build into a scratch folder with the compiler cache
# off, then the whole suite (scripts/test.sh) on that build. Prints the lines
# of source, compile core-seconds per 1,000 lines, the suite's wall time and
# the five slowest translation units and tests.
#   bash scripts/build-stats.sh            (any further arguments go to ctest)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d /tmp/tarnozt-stats.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export CCACHE_DISABLE=1

lines=$(cd "$root" && git ls-files -co --exclude-standard -- src tests bench cmake \
          | grep -E '\.(cpp|h)$' | xargs cat | wc -l)

TIMEFORMAT='%R %U %S'
cmake -S "$root" -B "$scratch/build" -G Ninja >/dev/null
{ time cmake --build "$scratch/build" >"$scratch/build.log" 2>&1; } 2>"$scratch/build.time" \
  || { tail -n 40 "$scratch/build.log"; exit 1; }
read -r bwall buser bsys <"$scratch/build.time"

set +e
{ time TARNOZT_BUILD_DIR="$scratch/build" bash "$root/scripts/test.sh" "$@" >"$scratch/test.log" 2>&1; } \
  2>"$scratch/test.time"
trc=$?
set -e
read -r twall _ _ <"$scratch/test.time"

awk -v l="$lines" -v w="$bwall" -v u="$buser" -v s="$bsys" -v n="$(nproc)" 'BEGIN {
  cs = u + s
  printf "lines of source (src, tests, bench): %d\n", l
  printf "cold build: %.0f s wall on %d cores, %.0f core-seconds\n", w, n, cs
  printf "compile: %.1f core-seconds per 1,000 lines (%.2f core-minutes per 10,000)\n", cs * 1000 / l, cs * 10000 / l / 60
}'
echo "suite: ${twall} s wall ($(grep -E 'tests passed|tests failed' "$scratch/test.log" | tail -n 1))"
echo "slowest translation units (s, wall under the parallel build):"
awk 'NR > 1 && $4 ~ /\.o$/ { printf "  %6.1f  %s\n", ($2 - $1) / 1000, $4 }' "$scratch/build/.ninja_log" \
  | sort -rn | head -n 5
echo "slowest tests (s):"
grep -E 'Test +#[0-9]+:' "$scratch/test.log" \
  | sed -E 's/^.*Test +#[0-9]+: ([^ ]+).* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -n 5 \
  | awk '{ printf "  %6.2f  %s\n", $1, $2 }'
exit $trc
