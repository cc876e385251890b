#!/bin/sh
# The compile launcher: runs the compile it is given, after removing the old
# precompiled header when the compile makes one. The header's compile names
# the header with -include, and GCC then takes a .gch beside it before the
# header itself: an old one would be read in place of the headers (a stale
# header's contents in the new one) and the compiler cache would key the
# compile on that old file, so a fresh checkout never hits it.
prev=
for arg; do
  if [ "$prev" = -o ]; then
    case $arg in *.gch) rm -f -- "$arg" ;; esac
  fi
  prev=$arg
done
exec "$@"
