#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and fuzzes each of them.
#   scripts/fuzz.sh            a short pass: 20000 executions per target
#   scripts/fuzz.sh long       10 million executions per target
#   scripts/fuzz.sh RUNS       that many executions per target
#   scripts/fuzz.sh ctest      the short pass as the test suite runs it (CTest tests)
# New inputs go to build-fuzz/tests/fuzz/corpus/<target>/; the seeds in
# tests/fuzz/corpus/<target>/ are only read. A crash, hang or sanitizer report stops the
# pass with a non-zero exit and leaves the input in build-fuzz/tests/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20000
case "${1:-short}" in
    short | ctest) ;;
    long) runs=10000000 ;;
    *[!0-9]* | "") echo "usage: $0 [short|long|RUNS]" >&2; exit 2 ;;
    *) runs=$1 ;;
esac

build_dir=build-fuzz
targets=(keyframe_path shader_source gallery_options)
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELARO_FUZZ=ON -DVELARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "${1:-}" = ctest ]; then
    exec ctest --test-dir "$build_dir" --output-on-failure
fi
for target in "${targets[@]}"; do
    out=$build_dir/tests/fuzz
    mkdir -p "$out/corpus/$target"
    log=$out/fuzz_$target.log
    echo "fuzz_$target: $runs executions (log: $log)"
    if ! "$out/fuzz_$target" -runs="$runs" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$out/" "$out/corpus/$target" "tests/fuzz/corpus/$target" \
            >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz_$target FAILED" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log"
done
