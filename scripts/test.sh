#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against real OpenGL (Mesa)
# under a virtual display when there is no display: first the plain build (with the static
# checks, valgrind's memcheck tests, and each unit test binary run whole with its tests
# shuffled and repeated), then the same unit and end-to-end tests in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short pass of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test

scripts/build.sh build
scripts/static-checks.sh build
scripts/with-display.sh ctest --test-dir build --output-on-failure -j 2

# Any sanitizer report ends its test with a failure; UBSan reports abort the process.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-asan -DVELARO_SANITIZE=ON
scripts/with-display.sh ctest --test-dir build-asan --output-on-failure -j 2

scripts/fuzz.sh ctest

# The gallery as a web page: built with Emscripten, tested in Debian's Chromium.
scripts/test-web.sh
