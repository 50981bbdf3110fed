#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against real OpenGL (Mesa)
# under a virtual display when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
scripts/with-display.sh ctest --test-dir build --output-on-failure -j 2
