#!/bin/bash
# The catalogue, search, installation and server figures of two builds in one run, so that a change
# is judged on the same machine state. Run it on a quiet machine.
#
#   bench/compare_builds.sh BEFORE_BIN AFTER_BIN [CATALOGUE_DIR KEY]
#
# BEFORE_BIN and AFTER_BIN are build/bin folders (RelWithDebInfo or Release) holding search_bench,
# tyre_search_bench, data_install_bench, zunar-catalog and zunar-server; AFTER_BIN also needs
# server_dos2_bench, whose client is used against both servers. CATALOGUE_DIR is a built catalogue
# (`zunar-catalog generate SRC --products 1000000 --seed 11`, then `zunar-catalog build SRC DIR --key KEY`)
# on which `reindex` is timed three times per build on a copy; without it the re-index is skipped.
set -u
before=$1 after=$2 catalogue=${3:-} key=${4:-}
scratch=$(mktemp -d /tmp/compare-builds-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
echo "load: $(uptime)"
for side in before after; do
  bin=$before; [ $side = after ] && bin=$after
  echo "== $side ($bin)"
  "$bin/search_bench" --benchmark_filter='SearchBy' 2>&1 | grep -E "^BM_"
  "$bin/tyre_search_bench" 2>&1 | grep -E "^BM_"
  "$bin/data_install_bench" 2>&1 | grep -E "^BM_"
  if [ -n "$catalogue" ]; then
    for i in 1 2 3; do
      rm -rf "$scratch/ri" && cp -r "$catalogue" "$scratch/ri"
      /usr/bin/time -f "reindex: wall %e s user %U s sys %S s maxrss %M kB" "$bin/zunar-catalog" reindex "$scratch/ri" --key "$key"
    done
    "$after/zunar-catalog" verify "$scratch/ri" --key "$key" | tail -1
  fi
  ZUNAR_BENCH_SERVER="$bin/zunar-server" "$after/server_dos2_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>&1 | grep -E "median"
done
echo "load: $(uptime)"
