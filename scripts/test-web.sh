#!/usr/bin/env bash
# Builds the web site (scripts/web.sh --build-only) and runs the browser tests of
# tests/web/ in Debian's Chromium through Playwright, which prints its summary. Exits
# non-zero on any failure. Arguments go to Playwright, e.g. -g "context" for some tests.
# What a failed test keeps to look at goes to build-web/test-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only

cd tests/web
# The packages of the committed lockfile, installed again only when it changed. No
# browser download: the tests use /usr/bin/chromium.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
fi
exec npx playwright test "$@"
