#!/usr/bin/env bash
# Installs every Debian package listed in scripts/packages.txt (building and
# testing) and scripts/packages-run.txt (running).
# Idempotent: packages already present are left alone. Works as root or
# through sudo; without either it says what to run as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -hvE '^\s*(#|$)' "$here/packages.txt" "$here/packages-run.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # A minimal Debian has no sudo: say what to run as root instead of
    # failing on "sudo: command not found".
    echo "install-deps.sh: missing packages: ${missing[*]}" >&2
    echo "install-deps.sh: there is no sudo here; as root (su -), run either" >&2
    echo "  bash $here/install-deps.sh" >&2
    echo "or, to give $(id -un) sudo for the next time (effective at the next login)," >&2
    echo "  apt-get install sudo && adduser $(id -un) sudo" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
