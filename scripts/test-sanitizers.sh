#!/usr/bin/env bash
# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, on
# both engines: an out-of-tree build of its own (build-sanitize beside the
# checkout's build, or TARNOZT_SANITIZE_DIR), then scripts/test.sh on it, which
# starts the throw-away PostgreSQL server as for the usual run. A report of
# either sanitizer fails the test it came from: ASan stops the program at its
# first fault, UBSan is built not to recover, and the leak check at a test
# program's exit fails it.
#   bash scripts/test-sanitizers.sh            (any further arguments go to ctest)
# TARNOZT_JOBS (default 4) is the number of compile jobs and of tests run at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNOZT_SANITIZE_DIR:-$root/build-sanitize}
jobs=${TARNOZT_JOBS:-4}

# -O1 with line tables: the usual level for the sanitizers (readable
# traces, no optimisation that hides a fault), and a third less compile
# time than the default build's -O2 -g.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# GCC's flow analysis sees through the sanitizers' instrumentation badly and
# reports std::variant members as maybe-uninitialized where the usual build
# does not; that check stays in the usual (warnings-as-errors) build.
quiet="-Wno-maybe-uninitialized"
cmake -S "$root" -B "$build" -G Ninja -DTARNOZT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS="$sanitizers -fno-omit-frame-pointer" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer $quiet" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null

# intercept_tls_get_addr=0: this compiler's sanitizer runtime records each
# dynamic TLS block (a thread_local of a loaded library, Qt Multimedia's
# plugin for one) where __tls_get_addr hands it out, and takes a block that
# happens to start 16 bytes into a page for one of an old glibc, reading the
# two words before it as the block's start and length; the leak check then
# scans that made-up range and dies at exit (google/sanitizers#1322, mended
# in later runtimes by asking the allocator). Without the interceptor no
# block is recorded: the blocks are heap chunks reached from the thread
# descriptor in static TLS, so what a thread_local holds stays reachable, and a
# real leak is still reported.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks of the system's libraries (fonts, the display and database drivers)
# that outlive the program by design are not the program's.
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
# The package check is left out: a package of this build would need the
# sanitizers' runtime, which no mill installs.
TARNOZT_BUILD_DIR="$build" bash "$root/scripts/test.sh" -j"$jobs" -LE package "$@"
