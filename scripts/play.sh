#!/bin/sh
# Installs what is missing, builds, and starts the game (arguments go to the game).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"
exec "${BUILD_DIR:-$ROOT/build}/apps/thundrove/thundrove" "$@"
