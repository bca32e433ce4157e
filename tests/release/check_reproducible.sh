#!/usr/bin/env bash
# Two clean builds of the release from the same sources, in two different
# folders, must give the same zips, byte for byte.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
# Side by side: each is a whole build of the three zips' programs, its
# output kept in a log of its own and its tail shown when it fails (a
# compiler the kernel killed for memory says so only there).
declare -A builds
for build in first second-build-elsewhere; do
    (cmake --preset windows -B "$work/$build" && cmake --build "$work/$build" --target release) >"$work/$build.log" 2>&1 &
    builds[$!]="$build"
done
for pid in "${!builds[@]}"; do
    if ! wait "$pid"; then
        echo "a build of the release failed (${builds[$pid]}); the last 30 lines of its output:" >&2
        tail -n 30 "$work/${builds[$pid]}.log" >&2
        exit 1
    fi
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
