#!/usr/bin/env bash
# Builds the web site (scripts/web.sh --build-only) and runs the browser tests of
# tests/web/ in Debian's Chromium through Playwright, which prints its summary. Exits
# non-zero on any failure. Arguments go to Playwright, e.g. -g "context" for some tests.
# What a failed test keeps to look at goes to build-web/test-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only  # also installs the tests' npm packages
cd tests/web
exec npx playwright test "$@"
