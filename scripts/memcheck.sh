#!/usr/bin/env bash
# Runs the unit test binaries of tests/valgrind/memcheck-binaries.txt (the list the memcheck
# CTest tests use) under valgrind's memcheck, each whole in one process: any invalid access,
# use of uninitialised memory or definite leak fails the run. Only the GL driver's own leaks
# are set aside (tests/valgrind/mesa.supp).
#   scripts/memcheck.sh [build folder, default build-rel]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-rel}
scripts/build.sh "$build_dir"

binaries=()
while read -r name; do
    case $name in '' | '#'*) continue ;; esac
    [ -x "$build_dir/tests/$name" ] || { echo "no $build_dir/tests/$name" >&2; exit 1; }
    binaries+=("$name")
done <tests/valgrind/memcheck-binaries.txt

log_dir=$build_dir/memcheck
mkdir -p "$log_dir"
failed=0
for name in "${binaries[@]}"; do
    start=$SECONDS
    # The GL tests read the viewer's shaders relative to the build folder, as under ctest.
    if (cd "$build_dir" && \
            ../scripts/with-display.sh valgrind --tool=memcheck --leak-check=full \
            --errors-for-leak-kinds=definite --error-exitcode=99 --keep-debuginfo=yes \
            --suppressions="$PWD/../tests/valgrind/mesa.supp" --num-callers=40 \
            "tests/$name" >"memcheck/$name.log" 2>&1); then
        result=ok
    else
        result=FAILED
        failed=1
    fi
    summary=$(grep -E 'ERROR SUMMARY' "$log_dir/$name.log" | tail -1 | sed 's/^==[0-9]*== //')
    tests=$(grep -E '^\[  (PASSED|FAILED)  \]' "$log_dir/$name.log" | head -1)
    printf '%-28s %-6s %4ss  %s  %s\n' "$name" "$result" $((SECONDS - start)) "$tests" "$summary"
done
[ $failed -eq 0 ] || { echo "memcheck found errors: see $log_dir/" >&2; exit 1; }
