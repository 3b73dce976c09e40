#!/bin/sh
# Installs what is missing, builds, starts the local cloud database when it is not running, and
# starts the game (arguments go to the game).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# The game's settings point the cloud database and the connectivity probe at 127.0.0.1:8765.
CLOUD_PORT=8765
DATA_HOME="${XDG_DATA_HOME:-}"
case "$DATA_HOME" in /*) ;; *) DATA_HOME="$HOME/.local/share" ;; esac
CLOUD_DIR="$DATA_HOME/thundrove"
mkdir -p "$CLOUD_DIR"
CLOUD_LOG="$CLOUD_DIR/cloud_server.log"
CLOUD_BIN="$BUILD_DIR/apps/cloud_server/cloud_server"
if [ ! -x "$CLOUD_BIN" ]; then
    echo "play: $CLOUD_BIN was not built; the game runs offline" >&2
    exec "$BUILD_DIR/apps/thundrove/thundrove" "$@"
fi
CLOUD_OUT="$(mktemp)"
nohup "$CLOUD_BIN" --port "$CLOUD_PORT" --store "$CLOUD_DIR/cloud.db" \
    >"$CLOUD_OUT" 2>>"$CLOUD_LOG" </dev/null &
CLOUD_PID=$!
# It prints its port once it listens; it exits at once when the port is taken, which means one
# is already running there.
i=0
while [ "$i" -lt 50 ] && [ ! -s "$CLOUD_OUT" ] && kill -0 "$CLOUD_PID" 2>/dev/null; do
    sleep 0.1
    i=$((i + 1))
done
if [ -s "$CLOUD_OUT" ]; then
    echo "play: started the local cloud database on 127.0.0.1:$CLOUD_PORT in the background" \
        "(pid $CLOUD_PID, store $CLOUD_DIR/cloud.db, log $CLOUD_LOG)"
elif kill -0 "$CLOUD_PID" 2>/dev/null; then
    echo "play: the local cloud database is starting slowly (pid $CLOUD_PID, log $CLOUD_LOG)"
else
    echo "play: port $CLOUD_PORT is in use (a cloud database already running?); the game uses what answers there"
fi
rm -f "$CLOUD_OUT"

exec "$BUILD_DIR/apps/thundrove/thundrove" "$@"
