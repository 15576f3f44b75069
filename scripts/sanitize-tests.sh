#!/usr/bin/env bash
# Builds everything but the Qt client with AddressSanitizer (leaks on) and UndefinedBehaviorSanitizer
# in its own folder and runs the unit, integration and fuzz-replay tests there. Fails when a test fails
# or when any program (a test, or a zunar-server or zunar-catalog it started) reported anything: every
# process writes its reports into BUILD_DIR/sanitizer-reports/, which must stay empty.
#   scripts/sanitize-tests.sh [BUILD_DIR] [JOBS]
# Suppressions, each with its reason, live in tests/sanitizers/ (only for third-party libraries).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
jobs=${2:-2}
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer -O1 -g"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNAR_BUILD_CLIENT=OFF -DZUNAR_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" >/dev/null
cmake --build "$build" -j"$jobs"

reports="$(cd "$build" && pwd)/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
here=$(pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$here/tests/sanitizers/ubsan.supp:log_path=$reports/ubsan"

status=0
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 900) || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizers: reports written by the programs under test:"
  for f in "$reports"/*; do echo "== $f"; cat "$f"; done
  status=1
fi
if ((status == 0)); then
  echo "sanitizers: clean (unit, integration and fuzz-replay tests with ASan, LSan and UBSan)"
fi
exit $status
