#!/usr/bin/env bash
# Builds the web site (scripts/web.sh --build-only), checks the gallery's SSIM against
# ssim.js in Node (tests/ssim/), and runs the browser tests of tests/web/ in Debian's
# Chromium through Playwright, which prints its summary. Exits
# non-zero on any failure. Arguments go to Playwright, e.g. -g "context" for some tests.
# What a failed test keeps to look at goes to build-web/test-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only  # also installs the tests' npm packages
# The gallery's SSIM against ssim.js (one of those packages), on pairs that the plain
# build's generator writes: built here too, so that it is never older than the metric.
cmake -S . -B build -G Ninja -DVELARO_BUILD_TESTS=ON >/dev/null
cmake --build build --target ssim_pairs
node --test tests/ssim/
# The page's pure logic (address, shared links, shader text, the build's pace), in a second.
node --test tests/web/unit/
cd tests/web
exec npx playwright test "$@"
