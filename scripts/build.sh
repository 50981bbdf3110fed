#!/usr/bin/env bash
# Configures and builds velaro into build/ (or the folder given), with the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DVELARO_BUILD_TESTS=ON "$@" >/dev/null
cmake --build "$build_dir"
