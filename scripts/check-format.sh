#!/bin/sh
# Fails when a C++ source tracked by git is not formatted as .clang-format says; lists the files.
# FIX=1 formats them in place instead.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format: clang-format is not installed" >&2
    exit 1
fi
files="$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' | grep -v '^./build')"
if [ "${FIX:-0}" = "1" ]; then
    # shellcheck disable=SC2086
    echo "$files" | xargs clang-format -i
    exit 0
fi
bad=""
for f in $files; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
if [ -n "$bad" ]; then
    echo "check-format: not formatted (run FIX=1 scripts/check-format.sh):" >&2
    for f in $bad; do echo "  $f" >&2; done
    exit 1
fi
echo "check-format: every source is formatted"
