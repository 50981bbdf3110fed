#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (or the folder given) and measures velaro
# against the hand-written floor and a bare window under one private virtual display:
# frame rate, CPU per frame, time to the first frame, peak memory, allocations and GL
# objects per frame, callgrind instructions per frame and the start-up micro-benchmarks;
# then the gallery's CPU with and without its frame cap and the memory of its sa scene, and
# the lesson metric (SSIM) beside ssim.js in Node on the same 512x512 pair.
# Extra arguments go to bench/run_bench.py (--rounds N, --no-callgrind, --no-micro,
# --gallery-rounds N, --gallery-only, which builds and measures the gallery alone, and
# --ssim-only, the same for the metric).
# --grading instead times grading a made-up class of a lesson with --check --submissions
# against one check at a time, and one learner's whole check, with no display
# (bench/grade_class.py: --lesson NAME, --learners N, --rounds N, --no-sequential).
# LP_NUM_THREADS, when set, applies to every program alike.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-bench
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build_dir=$1; shift; fi
scripts/install-deps.sh --test
# ssim.js comes with the web tests' packages, from their lockfile, as scripts/web.sh has it.
lock=tests/web/package-lock.json
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
    [ "$lock" -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
cmake -S . -B "$build_dir" -G Ninja -DVELARO_BUILD_BENCH=ON >/dev/null
targets=()
grading=false
for argument in "$@"; do
    [ "$argument" = --gallery-only ] && targets=(--target velaro-gallery)
    [ "$argument" = --ssim-only ] && targets=(--target ssim_pairs velaro_ssim_bench)
    if [ "$argument" = --grading ]; then
        targets=(--target velaro-gallery)
        grading=true
    fi
done
cmake --build "$build_dir" "${targets[@]}"
if $grading; then
    exec timeout 3000 python3 bench/grade_class.py "$build_dir" "$@"
fi
# A private display, the same for every program, whatever $DISPLAY says.
env -u DISPLAY timeout 1500 scripts/with-display.sh python3 bench/run_bench.py "$build_dir" "$@"
