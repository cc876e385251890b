#!/usr/bin/env bash
# Each program answers --help with its usage on standard output and refuses
# an unknown option with a line naming it, before it needs any display;
# tarnozt without a graphical session says so in one line.
#   options.sh TARNOZT TARNOZT_DEMO TARNOZT_COUNTERSIM
set -uo pipefail
fail() { echo "$*" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tz-options.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
for exe in "$@"; do
  name=$(basename "$exe")
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" --help 2>&1); rc=$?
  [ $rc -eq 0 ] || fail "$name --help: exit $rc: $out"
  grep -qi "uso.*$name\|usage.*$name" <<<"$out" || fail "$name --help gives no usage: $out"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" --no-such-option 2>&1); rc=$?
  [ $rc -ne 0 ] || fail "$name --no-such-option: accepted"
  grep -q -- "no-such-option" <<<"$out" || fail "$name --no-such-option: no message naming it: $out"
  [ "$(wc -l <<<"$out")" -le 2 ] || fail "$name --no-such-option: more than a short message: $out"
done
# Nothing was made for the options (a demo folder named after them).
[ -z "$(ls -A)" ] || fail "files made for an option: $(ls -A)"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" /GEST 2>&1); rc=$?
[ $rc -eq 1 ] || fail "tarnozt without a display: exit $rc: $out"
[ "$(wc -l <<<"$out")" -eq 1 ] && grep -q "DISPLAY" <<<"$out" || fail "tarnozt without a display: $out"
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 "$1" /GEST 2>&1); rc=$?
[ $rc -eq 1 ] || fail "tarnozt on a display that does not answer: exit $rc: $out"
[ "$(wc -l <<<"$out")" -eq 1 ] && grep -q ":9999" <<<"$out" || fail "tarnozt on a display that does not answer: $out"
echo "options: as expected"
