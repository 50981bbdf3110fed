#!/usr/bin/env bash
# Installs what is missing, builds, and starts the gallery with the arguments given
# (scripts/gallery.sh --help lists them); scripts/start-gallery.sh says how it runs.
#   scripts/gallery.sh                     a window; without a display, a screenshot
#   scripts/gallery.sh --render pictures   every scene's pictures into ./pictures/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --programs "$root/build" >/dev/null
# Not from the source folder: a relative --render folder is the caller's.
exec "$root/scripts/start-gallery.sh" "$root/build" "$@"
