#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; extra arguments go to the game (see hush --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target hush
exec build/release/src/main/hush "$@"
