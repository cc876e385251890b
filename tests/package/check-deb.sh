#!/usr/bin/env bash
# Builds the Debian package from the built tree and checks it as a mill
# would get it: the three programs (stripped, each with its manual page),
# the launchers of the workplaces, the demo's samples, nothing outside /usr,
# a declared dependency for every library the programs load, and no error
# or warning of lintian (when installed: scripts/packages.txt lists it).
#   check-deb.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
work=$build/package-check
rm -rf "$work"
mkdir -p "$work"
fail() { echo "package: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/tarnozt_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no .deb made"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# Nothing outside the package's own folder.
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
outside=$(grep -vE '^\./(usr/.*)?$' "$work/contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

root=$work/root
dpkg-deb -x "$deb" "$root"
for exe in tarnozt tarnozt-demo tarnozt-countersim; do
  [ -x "$root/usr/bin/$exe" ] || fail "usr/bin/$exe missing"
  if readelf -S "$root/usr/bin/$exe" | grep -q '\.debug_info'; then
    fail "usr/bin/$exe is not stripped"
  fi
  usage=$("$root/usr/bin/$exe" --help) || fail "$exe --help failed"
  grep -q "$exe" <<<"$usage" || fail "$exe --help does not give its usage"
done
for exe in tarnozt tarnozt-demo tarnozt-countersim; do
  [ -f "$root/usr/share/man/man1/$exe.1.gz" ] || fail "no manual page for $exe"
done
[ -n "$(ls "$root/usr/share/tarnozt/import")" ] || fail "the demo's import samples are missing"

# A launcher for each workplace a desktop starts, each naming its switch.
for s in GEST SETUPADMIN TARNO BASIC POS MOBILE CHECKPL IMBALLATRICE TIMBRA; do
  f=$root/usr/share/applications/tarnozt-$(echo "$s" | tr '[:upper:]' '[:lower:]').desktop
  [ -f "$f" ] || fail "no launcher for /$s"
  grep -qx "Exec=tarnozt /$s" "$f" || fail "$(basename "$f") does not start /$s"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$f" || fail "$(basename "$f") is not a valid desktop entry"
  fi
done

# The declared dependencies are the list of the packages the program needs to run.
declared=$(dpkg-deb -f "$deb" Depends | tr -d ' ' | tr ',' '\n' | sort)
wanted=$(grep -vE '^\s*(#|$)' "$src/scripts/packages-run.txt" | sort)
[ "$declared" = "$wanted" ] || fail "Depends differs from scripts/packages-run.txt:
$(diff <(echo "$wanted") <(echo "$declared") || true)"

# Every library a program is linked to comes from a declared package.
owner() {
  local p=$1 alt
  for alt in "$p" "$(readlink -f "$p")" "/usr$p" "${p#/usr}"; do
    dpkg -S "$alt" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
  done
  return 1
}
for exe in tarnozt tarnozt-demo tarnozt-countersim; do
  bin=$root/usr/bin/$exe
  for lib in $(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # The dynamic loader is listed by its path alone.
    path=$(ldd "$bin" | awk -v l="$lib" '$1 == l { print $3 } $1 ~ "/" l "$" { print $1 }' | head -n1)
    [ -n "$path" ] && [ "$path" != "not" ] || fail "$exe: $lib not found"
    pkg=$(owner "$path") || fail "$exe: no package owns $path"
    echo "$declared" | grep -qx "$pkg" || fail "$exe needs $lib from $pkg, which the package does not declare"
  done
done
# Debian's own check of a package: an error or a warning fails.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log" >&2; fail "lintian finds errors or warnings"; }
fi
rm -rf "$work"
echo "package: contents and dependencies as expected"
