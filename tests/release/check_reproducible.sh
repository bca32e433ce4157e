#!/usr/bin/env bash
# Two clean builds of the release from the same sources, in two different
# folders, must give the same zip, byte for byte.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for build in first second-build-elsewhere; do
    cmake -S "$root" -B "$work/$build" -G Ninja --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DTESSARYN_DIST_DIR="$work/$build/dist" >/dev/null
    cmake --build "$work/$build" --target release >/dev/null
done
a="$work/first/dist/Tessaryn-3.0.zip"
b="$work/second-build-elsewhere/dist/Tessaryn-3.0.zip"
sha256sum "$a" "$b"
cmp "$a" "$b"
cmp "$work/first/Tessaryn.dll" "$work/second-build-elsewhere/Tessaryn.dll"
if grep -a -q -e "$work" -e "$root" "$work/first/Tessaryn.dll"; then
    echo "a build path is inside the DLL" >&2
    exit 1
fi
echo "identical"
