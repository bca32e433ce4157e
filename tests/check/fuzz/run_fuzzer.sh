#!/usr/bin/env bash
# Fuzzes the checker's parsing for a bounded time from the tests' PE files,
# then reruns every crash kept in tests/check/fuzz/crashes.
#
#   run_fuzzer.sh FUZZER SEED_WRITER SECONDS WORK_FOLDER
#
# TESSARYN_FUZZ_SECONDS, when set, takes SECONDS' place: a mutants run judges
# a thousand small changes with the checker's tests, and the kept crash cases
# and the seeds still run for each.
set -euo pipefail
fuzzer="$1" seeds="$2" seconds="${TESSARYN_FUZZ_SECONDS:-$3}" work="$4"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work/corpus" "$work/artifacts"
mkdir -p "$work/corpus" "$work/artifacts"
"$seeds" "$work/corpus"
kept=("$here"/crashes/*)
if [ -e "${kept[0]}" ]; then
    echo "== the kept crash cases"
    "$fuzzer" -runs=1 "${kept[@]}"
fi
echo "== fuzzing for $seconds s"
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$work/corpus"; then
    echo "the fuzzer found a crash: keep it as a test case with" >&2
    echo "    cp $work/artifacts/* $here/crashes/" >&2
    exit 1
fi
