#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors) and runs the whole test suite headless:
# graphics under a virtual X server with Mesa's software renderer, audio on OpenAL's null backend.
# HUSH_PRESETS lists the presets to build and test in turn; the default, which CI runs, is "release asan
# fuzz": the suite, the suite again under the sanitizers, and the fuzz targets' short runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
presets="${HUSH_PRESETS:-${HUSH_PRESET:-release asan fuzz}}"
export ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1
for preset in $presets; do
  echo "test.sh: preset $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset "$preset" "$@"
  else
    ctest --preset "$preset" "$@"
  fi
done
