#!/usr/bin/env bash
# Builds the program and starts it on a demo program folder (./demo), made on
# first run with its settings files, SQLite database and a little data.
# Arguments are the command line of the program (default: the main menu).
#
# The inspection station (/TARNO) gets its devices from the simulator: a
# protocol "039" metre counter running at 1 m/s and a Pavone scale, each on a
# pseudo-terminal whose path the simulator writes into demo/TarnoZT.ini. With
# TARNOZT_DEMO_TCP=1 the counter is the networked inspection machine on
# 127.0.0.1 instead. The RFID label printer is simulated too, on a free
# loopback port written into demo/zerirad.ini ([RFID] Stampante); the tag jobs
# it gets are kept in demo/rfid-ricevuti.zpl. The packing machine
# (/IMBALLATRICE) gets the same simulated printer as its "RFID-ZPL" label
# printer in demo/QzPrinters.ini. The simulators stop when the program ends.
#
# With TARNOZT_DEMO_SMTP=1 a local SMTP server (python3-aiosmtpd) takes the
# demo's mails on the address of demo/tarno.ml [Ml] Server (127.0.0.1:2525)
# and keeps each one as a file under demo/mail (a Maildir: new mails in
# demo/mail/new). It stops when the program ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNOZT_BUILD_DIR:-$root/build}
demo=$root/demo
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target tarnozt tarnozt-demo tarnozt-countersim
"$build/tarnozt-demo" "$demo"
export TARNOZT_DIR="$demo"
# No argument: the office main menu.
if [ $# -eq 0 ]; then
  set -- /GEST
fi

# The switch is compared as the program compares it: trimmed, any case.
switch=$(printf '%s' "$1" | tr -d '[:space:]' | tr '[:lower:]' '[:upper:]')
if [ "$switch" != /TARNO ] && [ "$switch" != /BASIC ] && [ "$switch" != /IMBALLATRICE ] && [ "${TARNOZT_DEMO_SMTP:-}" != 1 ]; then
  exec "$build/tarnozt" "$@"
fi

prog_pid=
smtp_pid=
sim_pids=()
sim_logs=()
stop_simulators() {
  local pid
  if [ -n "$prog_pid" ]; then
    kill "$prog_pid" 2>/dev/null || true
  fi
  if [ -n "$smtp_pid" ]; then
    kill "$smtp_pid" 2>/dev/null || true
    wait "$smtp_pid" 2>/dev/null || true
  fi
  for pid in "${sim_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${sim_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -f "${sim_logs[@]}"
  # The links name pseudo-terminals that the system hands out again.
  rm -f "$demo/ttyLettoreCM78" "$demo/ttyLettorePeso"
}
trap stop_simulators EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Starts one simulator and waits (at most 10 s) for the line where it says
# where it is, printed once its settings are written.
start_simulator() {
  local log
  log=$(mktemp)
  sim_logs+=("$log")
  "$build/tarnozt-countersim" --cartella "$demo" "$@" >"$log" &
  sim_pids+=("$!")
  local pid=$! i
  for i in $(seq 100); do
    if [ -s "$log" ]; then
      echo "simulator $* on $(head -n1 "$log")"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "run-demo: the simulator ($*) did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "run-demo: the simulator ($*) did not answer" >&2
  return 1
}

# The SMTP server of the demo's mails, on the address tarno.ml names.
start_smtp() {
  local python=/usr/bin/python3 server host port i
  [ -x "$python" ] || python=python3
  if ! "$python" -c 'import aiosmtpd' 2>/dev/null; then
    echo "run-demo: TARNOZT_DEMO_SMTP=1 needs python3-aiosmtpd (apt-get install python3-aiosmtpd)" >&2
    return 1
  fi
  server=$(sed -n 's/^[[:space:]]*Server[[:space:]]*=[[:space:]]*//p' "$demo/tarno.ml" | tr -d '\r' | head -n1)
  server=${server:-127.0.0.1:2525}
  host=${server%:*}
  port=${server##*:}
  if [ "$host" = "$server" ]; then
    port=25
  fi
  # A Maildir: the handler makes one only when the folder is missing.
  mkdir -p "$demo/mail/tmp" "$demo/mail/new" "$demo/mail/cur"
  "$python" -m aiosmtpd -n -l "$host:$port" -c aiosmtpd.handlers.Mailbox "$demo/mail" &
  smtp_pid=$!
  for i in $(seq 50); do
    if (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; then
      echo "SMTP server on $host:$port, mails kept in $demo/mail"
      return 0
    fi
    if ! kill -0 "$smtp_pid" 2>/dev/null; then
      smtp_pid=
      echo "run-demo: the SMTP server on $host:$port did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "run-demo: the SMTP server on $host:$port did not answer" >&2
  return 1
}

if [ "${TARNOZT_DEMO_SMTP:-}" = 1 ]; then
  start_smtp
fi

# Runs the program in the background so that an interrupt or a kill of this
# script is taken at once and ends it too; the trap stops the helpers.
run_program() {
  "$build/tarnozt" "$@" &
  prog_pid=$!
  set +e
  wait "$prog_pid"
  rc=$?
  set -e
  prog_pid=
  exit "$rc"
}

if [ "$switch" = /BASIC ]; then
  # The basic station: an SCD unit counts and weighs on the counter's port.
  sed -i 's/^\(ZeriradIP40=\)[^\r]*/\1/' "$demo/TarnoZT.ini"
  start_simulator --sezione LettoreCM78 --versione SCD --velocita 1 --peso 23.45
  start_simulator --sezione LettorePeso --versione SCD
  run_program "$@"
fi

# The packing machine's label printer: the key's line of QzPrinters.ini
# names the simulator's address (the file replaced through a temporary one).
if [ "$switch" = /IMBALLATRICE ]; then
  start_simulator --tipo rfid
  address=$(head -n1 "${sim_logs[-1]}")
  printers=$demo/QzPrinters.ini
  tmp=$(mktemp "$demo/.QzPrinters.XXXXXX")
  { grep -v '^[[:space:]]*RFID-ZPL;' "$printers" 2>/dev/null || true
    printf 'RFID-ZPL;tcp:%s\r\n' "$address"; } >"$tmp"
  mv "$tmp" "$printers"
  run_program "$@"
fi

if [ "$switch" != /TARNO ]; then
  run_program "$@"
fi

if [ "${TARNOZT_DEMO_TCP:-}" = 1 ]; then
  start_simulator --tcp --velocita 1
else
  # A networked machine left in the settings by an earlier run would take
  # the counter's place.
  sed -i 's/^\(ZeriradIP40=\)[^\r]*/\1/' "$demo/TarnoZT.ini"
  start_simulator --sezione LettoreCM78 --versione 039 --indirizzo 01 --velocita 1
fi
start_simulator --sezione LettorePeso --tipo pavone --peso 23.45
start_simulator --tipo rfid

# Not exec: the trap stops the simulators when the station closes.
run_program "$@"
