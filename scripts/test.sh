#!/usr/bin/env bash
# Builds everything and runs the whole test suite: on SQLite always, and on a
# throw-away PostgreSQL server on loopback when the server binaries are there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNOZT_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build"

pgdir=""
cleanup() { [ -n "$pgdir" ] && "$root/scripts/pg-test-server.sh" stop "$pgdir"; }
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
    pgdir=""
  fi
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
