#!/usr/bin/env bash
# Runs the memcheck CTest tests: every unit test binary under valgrind's memcheck, each whole
# in one process, as tests/CMakeLists.txt declares them beside the binary. Any invalid access, use of uninitialised memory or definite leak fails the run;
# only the GL driver's own leaks are set aside (tests/valgrind/mesa.supp).
#   scripts/memcheck.sh [build folder, default build-rel]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-rel}
scripts/build.sh "$build_dir"
exec scripts/with-display.sh ctest --test-dir "$build_dir" -L memcheck --output-on-failure
