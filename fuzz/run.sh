#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build one after another at low priority, each continuing
# from where the last run of it stopped.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# A target starts from its committed corpus (fuzz/corpus/NAME) and keeps what it finds in a fresh
# BUILD_DIR/fuzz-corpus/NAME. Afterwards the two are merged into the committed corpus, minimised:
# the named seeds (any file whose name is not a 40-digit hash: the hand-made seeds and every
# crash-<what>) always stay, and of the rest only the inputs that reach something the others do
# not. The run's CPU seconds and inputs are added to fuzz/totals.tsv (target, CPU seconds in
# total, inputs in total, runs, last run), so the work done accumulates over sessions; commit
# both. A crash lands in BUILD_DIR/fuzz-artifacts/ (fix it, then add it to the corpus as
# crash-<what>). A summary line per target also goes to BUILD_DIR/fuzz-summary.txt.
set -u
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
totals=$here/totals.tsv
if [ $# -eq 0 ]; then
  set -- $(cd "$here/corpus" && ls)
fi
mkdir -p "$build/fuzz-artifacts"
[ -f "$totals" ] || printf 'target\tcpu_seconds\tinputs\truns\tlast_run\n' >"$totals"

is_hash_name() { [[ $1 =~ ^[0-9a-f]{40}$ ]]; }

# Adds one run to the totals line of a target.
add_to_totals() {
  local name=$1 cpu=$2 inputs=$3 when=$4 tmp
  tmp=$(mktemp "$totals.XXXXXX")
  awk -F'\t' -v OFS='\t' -v t="$name" -v c="$cpu" -v i="$inputs" -v d="$when" '
    NR == 1 { print; next }
    $1 == t { $2 = sprintf("%.1f", $2 + c); $3 = sprintf("%.0f", $3 + i); $4 += 1; $5 = d; found = 1 }
    { print }
    END { if (!found) print t, c, i, 1, d }' "$totals" >"$tmp" && mv "$tmp" "$totals"
}

status=0
for name in "$@"; do
  prog="$build/bin/$name"
  corpus="$here/corpus/$name"
  [ -x "$prog" ] || { echo "no fuzz target $prog" >&2; status=1; continue; }
  mkdir -p "$corpus"
  finds="$build/fuzz-corpus/$name"
  rm -rf "$finds"
  mkdir -p "$finds"
  log="$build/fuzz-$name.log"
  echo "fuzzing $name for $seconds s (log $log)"
  TIMEFORMAT='%3U %3S'
  cpu=$({ time nice -n 19 "$prog" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=20 \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$finds" "$corpus" >"$log" 2>&1; } 2>&1)
  rc=$?
  cpu=$(awk '{ printf "%.1f", $1 + $2 }' <<<"$cpu")
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)

  # The merge: named seeds first, then whatever of the old corpus and the finds adds coverage.
  merged="$build/fuzz-merged/$name"
  rm -rf "$merged"
  mkdir -p "$merged"
  pool="$build/fuzz-pool/$name"
  rm -rf "$pool"
  mkdir -p "$pool"
  for f in "$corpus"/*; do
    [ -f "$f" ] || continue
    if is_hash_name "$(basename "$f")"; then cp "$f" "$pool/"; else cp "$f" "$merged/"; fi
  done
  nice -n 19 "$prog" -merge=1 -rss_limit_mb=2048 -timeout=20 "$merged" "$pool" "$finds" >"$log.merge" 2>&1
  mrc=$?
  before=$(ls "$corpus" | wc -l)
  if [ $mrc -eq 0 ]; then
    rm -rf "$corpus.old"
    mv "$corpus" "$corpus.old" && mv "$merged" "$corpus" && rm -rf "$corpus.old"
  else
    echo "$name: the merge failed ($mrc, log $log.merge); the committed corpus is left as it was" >&2
    status=1
  fi
  rm -rf "$pool"
  add_to_totals "$name" "$cpu" "${runs:-0}" "$(date -u +%F)"
  line="$name: exit $rc, ${runs:-?} inputs in $seconds s ($cpu CPU s), corpus $before -> $(ls "$corpus" | wc -l) files ($(du -sk "$corpus" | cut -f1) KiB)"
  echo "$line"
  echo "$(date -u +%FT%TZ) $line" >>"$build/fuzz-summary.txt"
  [ $rc -eq 0 ] || status=1
done
exit $status
