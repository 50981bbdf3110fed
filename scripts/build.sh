#!/usr/bin/env bash
# Configures and builds velaro.
#   scripts/build.sh [FOLDER] [cmake options]   everything, tests included (default: build)
#   scripts/build.sh --programs [FOLDER]        velaro and velaro-gallery only; a fresh
#       folder is configured without the tests, whose tools running does not install
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --programs ]; then
    build_dir=${2:-build}
    options=()
    [ -f "$build_dir/CMakeCache.txt" ] || options=(-DVELARO_BUILD_TESTS=OFF)
    cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
    cmake --build "$build_dir" --target velaro velaro-gallery
    exit 0
fi

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DVELARO_BUILD_TESTS=ON "$@" >/dev/null
cmake --build "$build_dir"
