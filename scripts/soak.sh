#!/usr/bin/env bash
# Soaks the viewer: storms of keys, buttons, drags and resizes for the given time under a
# GL call trace, then "q". Fails if memory climbs after warm-up, a GL object is made after
# the first frame, the exit code is not 0 or anything reaches standard error.
#   scripts/soak.sh [SECONDS, default 600] [build folder, default build-rel]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
build_dir=${2:-build-rel}
scripts/build.sh "$build_dir"

cd tests/e2e
export VELARO_SOAK_SECONDS=$seconds
export VELARO_BINARY=$root/$build_dir/velaro
export VELARO_SHADER_DIR=$root/shaders
export ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
exec "$root/scripts/with-display.sh" python3 -m unittest -v test_soak
