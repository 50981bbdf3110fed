#!/usr/bin/env bash
# Installs what is missing, builds and starts the viewer from its build folder, where its
# shaders are. Without a display it runs under Xvfb for a moment, saves a screenshot and
# says where.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --programs build
cd build
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec ./velaro
fi

screenshot="$PWD/screenshot.png"
# The inner shell expands its own variables; the path arrives as its first argument.
# shellcheck disable=SC2016
../scripts/with-display.sh bash -c '
    ./velaro & viewer=$!
    sleep 3
    import -window root -crop 512x512+0+0 "$1"
    kill "$viewer"
' _ "$screenshot"
echo "No display here: velaro ran under Xvfb; its screenshot is at $screenshot"
