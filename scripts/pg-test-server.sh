#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL cluster on loopback for the tests.
#   pg-test-server.sh start DIR   prints the connection string on stdout
#   pg-test-server.sh stop DIR
# The cluster lives in DIR and trusts local connections: it is for tests only.
set -euo pipefail
cmd=${1:?start|stop}
dir=${2:?folder}
# "|| true": with no server installed the pipeline fails, and set -e would
# end the script here, before it says why.
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
[ -x "$bin/initdb" ] || { echo "no PostgreSQL server binaries found" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# A step that fails says why on the error stream, from its log (the script
# is often run inside another, whose output shows only the error stream),
# and the script exits 1.
failed() {
  echo "pg-test-server: $1 failed in $dir:" >&2
  [ -f "$2" ] && grep -v "^\s*$" "$2" | tail -n 3 | sed "s/^/  /" >&2
  exit 1
}

case "$cmd" in
start)
  if [ -e "$dir/data/PG_VERSION" ]; then
    echo "pg-test-server: $dir already holds a cluster (stop it first: pg-test-server.sh stop $dir)" >&2
    exit 1
  fi
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || failed initdb "$dir/initdb.log"
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo 54329)
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c max_connections=300 -c fsync=off -c full_page_writes=off" \
    start >/dev/null || failed "the server's start" "$dir/server.log"
  "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -qAt -c "CREATE DATABASE tarnozt_test" postgres >/dev/null
  "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -qAt -c "CREATE EXTENSION IF NOT EXISTS citext" tarnozt_test >/dev/null
  echo "Driver=QPSQL;Server=127.0.0.1;Port=$port;Database=tarnozt_test;Uid=postgres"
  ;;
stop)
  [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
esac
