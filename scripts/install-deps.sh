#!/bin/sh
# Installs the Debian packages the build, the tests and the game need, only when missing.
# Usable as root or through sudo.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git clang-format ccache
libgtest-dev libgmock-dev libbenchmark-dev
nlohmann-json3-dev libbullet-dev libbox2d-dev
libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
libvorbis-dev libogg-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev libssl-dev libpng-dev zlib1g-dev
libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
fonts-wqy-microhei"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "install-deps: missing packages:$missing; run as root or install sudo" >&2
    exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
