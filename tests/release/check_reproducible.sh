#!/usr/bin/env bash
# Two clean builds of the release from the same sources, in two different
# folders, must give the same zips, byte for byte.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
# Side by side: each is a whole build of the three zips' programs.
for build in first second-build-elsewhere; do
    (cmake --preset windows -B "$work/$build" >/dev/null && cmake --build "$work/$build" --target release >/dev/null) &
done
for build in first second-build-elsewhere; do
    wait -n || { echo "a build of the release failed" >&2; exit 1; }
done
a="$work/first/dist"
b="$work/second-build-elsewhere/dist"
names="$(cd "$a" && ls)"
[ "$names" = "$(cd "$b" && ls)" ] || { echo "the two builds made different zips" >&2; exit 1; }
[ "$(echo "$names" | wc -l)" -eq 3 ] || { echo "expected three zips, got: $names" >&2; exit 1; }
for zip in $names; do
    sha256sum "$a/$zip" "$b/$zip"
    cmp "$a/$zip" "$b/$zip"
done
cmp "$work/first/Tessaryn.dll" "$work/second-build-elsewhere/Tessaryn.dll"
if grep -a -q -e "$work" -e "$root" "$work/first/Tessaryn.dll" "$work/first/tools/check/tessaryn-check.exe" \
        "$work/first/sim/tessaryn-sim.exe"; then
    echo "a build path is inside what we ship" >&2
    exit 1
fi
echo "identical"
