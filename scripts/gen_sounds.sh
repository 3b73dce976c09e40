#!/bin/sh
# Rebuilds the synthesiser and writes every clip of assets/sounds (Ogg Vorbis) with the folder's
# manifest; the old files are removed first, so a sound taken out of the tool leaves no file.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/build.sh" >/dev/null
if [ ! -x "$BUILD_DIR/apps/tools/synth/synth" ]; then
    echo "gen_sounds: no synth was built (libvorbis-dev missing?)" >&2
    exit 1
fi
rm -f "$ROOT"/assets/sounds/*.wav "$ROOT"/assets/sounds/*.ogg
"$BUILD_DIR/apps/tools/synth/synth" "$ROOT/assets/sounds"
