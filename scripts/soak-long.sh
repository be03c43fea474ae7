#!/usr/bin/env bash
# Plays each level scene for an hour of game time with random input, headless (build/release first):
#   scripts/soak-long.sh [SECONDS] [SEED]
# One line per scene: game time, wall time, input counts, resident memory warm / peak / end. Exits 1 when
# a scene's memory grew or it crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3600}" seed="${2:-1}"
export ALSOFT_DRIVERS=null HUSH_ASSETS="$PWD/assets"
status=0
for scene in game game2; do
  data=$(mktemp -d)
  build/release/tests/soak/hush_soak --scene "$scene" --seconds "$seconds" --seed "$seed" --data-dir "$data" \
    | grep -a '^soak \|^  logged' || status=1
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  rm -rf "$data"
done
exit $status
