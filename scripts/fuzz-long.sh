#!/usr/bin/env bash
# Runs every fuzz target long (by default 10 million executions each, all targets at once, the slow ones
# split over several processes) and prints a Markdown table of the results for the README.
#   scripts/fuzz-long.sh [EXECUTIONS [TARGET...]]   builds the fuzz preset first; HUSH_FUZZ_SKIP_BUILD=1 skips it
# New corpus entries and crashes go to build/fuzz/fuzz-long/<target>/; copy a crash into fuzz/crashes/<target>/
# with its fix, so the suite replays it from then on. Exits 1 when any target crashed or fell short.
# HUSH_FUZZ_TABLE_ONLY=1 prints the table of the last runs without running anything.
set -euo pipefail

# target:processes[:libFuzzer flags] (the loaders that touch files or run frames are the slow ones). The
# scene target's inputs are held to 8 KiB: every shipped level fits, and a mutation costs its length.
TARGETS=(scene:2:-max_len=8192 save:3 preferences:3 scenario:2 prefab:2 input_settings:1 command_line:1 lang:1
         http_answer:1)

run() {
  local name procs flags
  IFS=: read -r name procs flags <<< "$1"
  local dir="$OUT/$name"
  [ -n "$name" ] || return 1
  rm -rf "$dir" && mkdir -p "$dir/corpus"
  local start=$SECONDS
  # -jobs runs `procs` independent processes of total/procs executions each, logging to fuzz-N.log.
  # shellcheck disable=SC2086 # the flags are words
  (cd "$dir" && nice -n 19 "$ROOT/$BIN/fuzz_$name" -runs=$(((TOTAL + procs - 1) / procs)) -jobs="$procs" -workers="$procs" \
     $flags -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$ROOT/$dir/" \
     corpus "$ROOT/fuzz/corpus/$name" "$ROOT/fuzz/crashes/$name" >/dev/null 2>&1) || true
  echo $((SECONDS - start)) > "$dir/seconds"
}

row() {
  local name="${1%%:*}"
  local dir="$OUT/$name"
  [ -d "$dir" ] || { echo "| $name | not run | | | | | |"; return 1; }
  local execs cov secs corpus crashes
  # Per process: its final count, or (a run stopped early) the last progress line it printed.
  execs=0
  for log in "$dir"/fuzz-*.log; do
    [ -f "$log" ] || continue
    local n
    n=$(awk '/stat::number_of_executed_units/ {f = $2} /^#[0-9]+\t/ {sub("#", "", $1); p = $1} END {print (f ? f : p) + 0}' "$log")
    execs=$((execs + n))
  done
  cov=$(cat "$dir"/fuzz-*.log 2>/dev/null | { grep -o "cov: [0-9]*" || true; } | awk '{if ($2 > m) m = $2} END {print m + 0}')
  secs=$(cat "$dir/seconds" 2>/dev/null || echo 0)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  crashes=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'oom-*' -o -name 'timeout-*' \) | wc -l)
  echo "| $name | $execs | $secs | $((execs / (secs > 0 ? secs : 1))) | $cov | $corpus | $crashes |"
  [ "$crashes" -eq 0 ] && [ "$execs" -ge "$TOTAL" ]
}

main() {
  cd "$(dirname "$0")/.."
  ROOT="$PWD" BIN=build/fuzz/fuzz OUT=build/fuzz/fuzz-long TOTAL="${1:-10000000}"
  local targets=("${TARGETS[@]}")
  if [ $# -gt 1 ]; then
    targets=()
    for t in "${TARGETS[@]}"; do
      for want in "${@:2}"; do [ "${t%%:*}" = "$want" ] && targets+=("$t"); done
    done
  fi
  if [ -z "${HUSH_FUZZ_SKIP_BUILD:-}" ] && [ -z "${HUSH_FUZZ_TABLE_ONLY:-}" ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "${HUSH_FUZZ_BUILD_JOBS:-6}" >/dev/null
  fi
  export ALSOFT_DRIVERS=null HUSH_ASSETS="$ROOT/assets" ASAN_OPTIONS=detect_leaks=0
  if [ -z "${HUSH_FUZZ_TABLE_ONLY:-}" ]; then
    for t in "${targets[@]}"; do run "$t" & done
    wait
  fi
  local status=0
  echo "| target | executions | seconds | executions/s | coverage (edges) | corpus | crashes |"
  echo "|---|---:|---:|---:|---:|---:|---:|"
  for t in "${targets[@]}"; do row "$t" || status=1; done
  return $status
}

# The whole file is read before anything runs, so editing it during a long run cannot change that run.
main "$@"
exit $?
