#!/bin/sh
# Installs what is missing, builds, and runs every test; prints CTest's summary and fails when
# any test fails or a source is not formatted (scripts/check-format.sh). BUILD_TYPE=Sanitize runs
# the same tests under ASan and UBSan.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
"$ROOT/scripts/check-format.sh" || status=1
exit "$status"
