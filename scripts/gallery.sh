#!/usr/bin/env bash
# Installs what is missing, builds, and starts the gallery from the build folder, where its
# shaders are, with the arguments given (scripts/gallery.sh --help lists them). Without a
# display it runs under a private Xvfb: there, --render is the way to see the scenes, e.g.
# scripts/gallery.sh --render pictures writes build/pictures/ and its contact sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build >/dev/null
cd build
exec ../scripts/with-display.sh ./velaro-gallery "$@"
