#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors) and runs the whole test suite headless:
# graphics under a virtual X server with Mesa's software renderer, audio on OpenAL's null backend.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset="${HUSH_PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
export ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset "$preset" "$@"
fi
exec ctest --preset "$preset" "$@"
