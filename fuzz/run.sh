#!/bin/sh
# Runs the libFuzzer targets of a fuzz build one after another at low priority.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# Each target starts from its checked-in seeds (fuzz/corpus/NAME, read only) and keeps what it
# finds in BUILD_DIR/fuzz-corpus/NAME; a crash lands in BUILD_DIR/fuzz-artifacts/ (copy it into
# the seed folder as crash-<what> once it is fixed). A summary line per target goes to
# BUILD_DIR/fuzz-summary.txt.
set -u
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
  set -- $(cd "$here/corpus" && ls)
fi
mkdir -p "$build/fuzz-artifacts"
status=0
for name in "$@"; do
  prog="$build/bin/$name"
  [ -x "$prog" ] || { echo "no fuzz target $prog" >&2; status=1; continue; }
  mkdir -p "$build/fuzz-corpus/$name"
  log="$build/fuzz-$name.log"
  echo "fuzzing $name for $seconds s (log $log)"
  nice -n 19 "$prog" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=20 \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$build/fuzz-corpus/$name" "$here/corpus/$name" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  line="$name: exit $rc, ${runs:-?} inputs in $seconds s, corpus $(ls "$build/fuzz-corpus/$name" | wc -l) files"
  echo "$line"
  echo "$(date -u +%FT%TZ) $line" >>"$build/fuzz-summary.txt"
  [ $rc -eq 0 ] || status=1
done
exit $status
