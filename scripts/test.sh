#!/usr/bin/env bash
# Builds everything and runs the whole test suite: on SQLite always, and on a
# throw-away PostgreSQL server on loopback when the server binaries are there.
# Prints the build time (and the compiler cache's hits), then per engine the
# cases listed, passed, skipped and failed. Under CI (CI=true) a build that
# printed a compiler warning fails, and so does a run where an engine's cases
# did not run. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNOZT_BUILD_DIR:-$root/build}
# The same configuration with and without CI: the compile commands are then
# the same, and a compiler cache filled by one run gives the other its hits.
# Under CI a warning fails the build below, from the build's output, instead
# of through -Werror (which would make every compile command another one and
# stay behind in the build folder as TARNOZT_WERROR).
cmake -S "$root" -B "$build" -G Ninja >/dev/null
stats=$build/ccache-stats.log
buildlog=$build/build-output.log
rm -f "$stats" "$buildlog"
start=$(date +%s)
# The compiler cache prints a cached compile's warnings again on a hit, so
# the log holds every warning of the build whether it compiled or hit.
set +e
CCACHE_STATSLOG=$stats cmake --build "$build" 2>&1 | tee "$buildlog"
brc=${PIPESTATUS[0]}
set -e
echo "build: $(($(date +%s) - start)) s on $(nproc) cores"
[ "$brc" -eq 0 ] || exit "$brc"
if [ -s "$stats" ] && command -v ccache >/dev/null; then
  # The log is named again here: ccache knows it only from the environment.
  CCACHE_STATSLOG=$stats ccache --show-log-stats 2>/dev/null |
    grep -E '^ *(Cacheable|Uncacheable|Hits|Misses|Direct|Preprocessed)' | sed 's/^ */  compiler cache: /' || true
fi
warnings=$(grep -c 'warning:' "$buildlog" || true)
if [ "$warnings" -gt 0 ]; then
  echo "build: $warnings compiler warnings" >&2
  if [ "${CI:-}" = true ]; then
    echo "under CI the build must be free of warnings:" >&2
    grep 'warning:' "$buildlog" >&2
    exit 1
  fi
fi

pgdir=""
# An if, not "&&": the trap's status would otherwise become the script's.
# The folder goes even when the server never started (no binaries, say).
cleanup() { if [ -n "$pgdir" ]; then "$root/scripts/pg-test-server.sh" stop "$pgdir" 2>/dev/null || true; rm -rf "$pgdir"; fi; }
trap cleanup EXIT
if [ -z "${TARNOZT_TEST_PG:-}" ] && [ "${TARNOZT_NO_PG:-}" != 1 ]; then
  pgdir=$(mktemp -d /tmp/tarnozt-pg.XXXXXX)
  if conn=$("$root/scripts/pg-test-server.sh" start "$pgdir"); then
    export TARNOZT_TEST_PG="$conn"
    echo "PostgreSQL test server: ${conn}"
  elif [ "${CI:-}" = true ]; then
    # CI must test both engines: a server that does not start is a failure,
    # not a quiet fallback to half the suite.
    echo "PostgreSQL could not be started: under CI the database suites need it" >&2
    cat "$pgdir"/*.log >&2 2>/dev/null || true
    exit 1
  else
    echo "PostgreSQL could not be started: database suites run on SQLite only" >&2
    "$root/scripts/pg-test-server.sh" stop "$pgdir" || true
    rm -rf "$pgdir"
    pgdir=""
  fi
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
results=$build/ctest-results.xml
rm -f "$results"
start=$(date +%s)
set +e
ctest --output-on-failure -j"${TARNOZT_TEST_JOBS:-$(nproc)}" --output-junit "$results" "$@"
rc=$?
set -e
echo "tests: $(($(date +%s) - start)) s"

# Per engine: a database case is named .../SQLite or .../PostgreSQL.
python3 - "$results" <<'EOF' || rc=1
import os, sys, xml.etree.ElementTree as ET
try:
    cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
except (OSError, ET.ParseError) as e:
    sys.exit(f"no test results: {e}")
count = {}
for c in cases:
    name = c.get("name", "")
    # ctest adds the parameter after the name: ".../SQLite  # GetParam() = SQLite".
    engine = next((e for e in ("SQLite", "PostgreSQL") if name.split(" ")[0].endswith("/" + e)), "other")
    state = ("failed" if c.find("failure") is not None or c.find("error") is not None
             else "skipped" if c.find("skipped") is not None or c.get("status") in ("notrun", "disabled")
             else "passed")
    n = count.setdefault(engine, {"listed": 0, "passed": 0, "skipped": 0, "failed": 0})
    n["listed"] += 1
    n[state] += 1
for engine in ("SQLite", "PostgreSQL", "other"):
    n = count.get(engine, {"listed": 0, "passed": 0, "skipped": 0, "failed": 0})
    label = engine if engine != "other" else "not by engine"
    print(f"{label}: {n['listed']} listed, {n['passed']} passed, {n['skipped']} skipped, {n['failed']} failed")
if os.environ.get("CI") == "true":
    dead = [e for e in ("SQLite", "PostgreSQL") if count.get(e, {}).get("passed", 0) == 0]
    if dead:
        sys.exit("under CI every engine's suite must run: no case passed on " + " and ".join(dead))
EOF
exit $rc
