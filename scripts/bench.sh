#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (or the folder given) and measures velaro
# against the hand-written floor and a bare window under one private virtual display:
# frame rate, CPU per frame, time to the first frame, peak memory, allocations and GL
# objects per frame, callgrind instructions per frame and the start-up micro-benchmarks.
# Extra arguments go to bench/run_bench.py (--rounds N, --no-callgrind, --no-micro).
# LP_NUM_THREADS, when set, applies to every program alike.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-bench
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build_dir=$1; shift; fi
scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja -DVELARO_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir"
# A private display, the same for every program, whatever $DISPLAY says.
env -u DISPLAY timeout 900 scripts/with-display.sh python3 bench/run_bench.py "$build_dir" "$@"
