#!/usr/bin/env bash
# Runs every fuzz target long (by default 10 million executions each, all targets at once, the slow ones
# split over two processes) and prints a Markdown table of the results for the README.
#   scripts/fuzz-long.sh [EXECUTIONS [TARGET...]]   builds the fuzz preset first; HUSH_FUZZ_SKIP_BUILD=1 skips it
# New corpus entries and crashes go to build/fuzz/fuzz-long/<target>/; copy a crash into fuzz/crashes/<target>/
# with its fix, so the suite replays it from then on. Exits 1 when any target crashed or fell short.
# HUSH_FUZZ_TABLE_ONLY=1 prints the table of the last runs without running anything.
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:-10000000}"
if [ -z "${HUSH_FUZZ_SKIP_BUILD:-}" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${HUSH_FUZZ_BUILD_JOBS:-6}" >/dev/null
fi
export ALSOFT_DRIVERS=null HUSH_ASSETS="$PWD/assets" ASAN_OPTIONS=detect_leaks=0
bin=build/fuzz/fuzz
out=build/fuzz/fuzz-long
# target:processes (the loaders that touch files or run frames are the slow ones)
targets=(scene:2 save:2 preferences:2 scenario:1 prefab:1 input_settings:1 command_line:1)
if [ $# -gt 1 ]; then
  chosen=()
  for t in "${targets[@]}"; do
    for want in "${@:2}"; do [ "${t%%:*}" = "$want" ] && chosen+=("$t"); done
  done
  targets=("${chosen[@]}")
fi

run() {
  local name="${1%%:*}" procs="${1##*:}" dir="$out/${1%%:*}"
  rm -rf "$dir" && mkdir -p "$dir/corpus"
  local start=$SECONDS
  # -jobs runs `procs` independent processes of total/procs executions each, logging to fuzz-N.log.
  (cd "$dir" && nice -n 10 "$OLDPWD/$bin/fuzz_$name" -runs=$((total / procs)) -jobs="$procs" -workers="$procs" \
     -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$PWD/" \
     corpus "$OLDPWD/fuzz/corpus/$name" "$OLDPWD/fuzz/crashes/$name" >/dev/null 2>&1) || true
  echo $((SECONDS - start)) > "$dir/seconds"
}

if [ -z "${HUSH_FUZZ_TABLE_ONLY:-}" ]; then
  for t in "${targets[@]}"; do run "$t" & done
  wait
fi

status=0
echo "| target | executions | seconds | executions/s | coverage (edges) | corpus | crashes |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for t in "${targets[@]}"; do
  name="${t%%:*}" dir="$out/${t%%:*}"
  execs=$(cat "$dir"/fuzz-*.log 2>/dev/null | awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}')
  cov=$(cat "$dir"/fuzz-*.log 2>/dev/null | { grep -o "cov: [0-9]*" || true; } | awk '{if ($2 > m) m = $2} END {print m + 0}')
  secs=$(cat "$dir/seconds")
  corpus=$(find "$dir/corpus" -type f | wc -l)
  crashes=$(find "$dir" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'oom-*' -o -maxdepth 1 -name 'timeout-*' | wc -l)
  [ "$crashes" -eq 0 ] && [ "$execs" -ge "$total" ] || status=1
  echo "| $name | $execs | $secs | $((execs / (secs > 0 ? secs : 1))) | $cov | $corpus | $crashes |"
done
exit $status
